#include "tournament/Tournaments/TournamentInfo.h"
#include <set>
#include <nlohmann/json.hpp>
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "tournament/Tournaments/LeagueTable.h"
#include "tournament/Tournaments/RecordReader.h"

namespace Tournaments {

namespace {

nlohmann::ordered_json TeamsToJson(const std::vector<TeamInfo>& teams)
{
    // Starting from an array keeps an empty list as []; an untouched JSON value would be written
    // as null, which the reader refuses for a list of records.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TeamInfo& team : teams)
        list.push_back(team.ToJsonValue());
    return list;
}

std::string Where(const char* list, std::size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

} // namespace

TournamentInfo::TournamentInfo(std::int32_t id, std::int32_t groups, std::int32_t teamsToPlayoff,
                               std::vector<TeamInfo> teamsInGroup, std::vector<TeamInfo> playoffTeams,
                               std::int32_t userTeamId)
    : id_(id),
      groups_(groups),
      teamsToPlayoff_(teamsToPlayoff),
      teamsInGroup_(std::move(teamsInGroup)),
      playoffTeams_(std::move(playoffTeams)),
      userTeamId_(userTeamId)
{
}

// The pointer leads into the group vector. After a sort the same position may hold another team,
// so look the team up again.
TeamInfo* TournamentInfo::GetTeamById(std::int32_t id)
{
    for (TeamInfo& team : teamsInGroup_)
        if (team.Id() == id)
            return &team;
    platform::Engine::Current()->Log().Error("Not exist team with id " + std::to_string(id));
    return nullptr;
}

std::string TournamentInfo::ToJson() const
{
    nlohmann::ordered_json value = nlohmann::ordered_json::object();
    value["Id"] = id_;
    value["Groups"] = groups_;
    value["TeamsToPlayoff"] = teamsToPlayoff_;
    value["TeamsInGroup"] = TeamsToJson(teamsInGroup_);
    value["PlayoffTeams"] = TeamsToJson(playoffTeams_);
    value["UserTeamId"] = userTeamId_;
    value["UserMatchesPlayed"] = userMatchesPlayed_;
    return value.dump();
}

std::optional<TournamentInfo> TournamentInfo::FromJson(std::string_view text, std::string& error)
{
    // Cleared first, because an empty error is how a caller tells the null text from a failed
    // read.
    error.clear();
    try {
        const nlohmann::ordered_json value = RecordReader::Parse(text);
        if (value.is_null())
            return std::nullopt;
        const RecordReader reader(value, "");
        // One at a time, so a text with several faults always names the first.
        const std::int32_t id = reader.Int("Id");
        const std::int32_t groups = reader.Int("Groups");
        const std::int32_t teamsToPlayoff = reader.Int("TeamsToPlayoff");
        std::vector<TeamInfo> teamsInGroup = reader.Records("TeamsInGroup", TeamInfo::FromJsonValue);
        std::vector<TeamInfo> playoffTeams = reader.Records("PlayoffTeams", TeamInfo::FromJsonValue);
        const std::int32_t userTeamId = reader.Int("UserTeamId");
        TournamentInfo info(id, groups, teamsToPlayoff, std::move(teamsInGroup), std::move(playoffTeams),
                            userTeamId);
        info.SetUserMatchesPlayed(reader.Int("UserMatchesPlayed"));
        return info;
    } catch (const RecordReader::Failure& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

std::string TournamentInfo::ScheduleProblem(std::int32_t teamsCount) const
{
    // The row comes first because the list sizes, match count, slot range and score limit below
    // are derived from it.
    const LeagueRow* league = LeagueTable::Row(id_);
    if (!league)
        return "Id: there is no league " + std::to_string(id_);
    const std::string inLeague = " in league " + std::to_string(id_);
    const std::int32_t groupSize = league->teamsInGroup;
    if (teamsInGroup_.size() != std::size_t(groupSize))
        return "TeamsInGroup: " + std::to_string(teamsInGroup_.size()) + " teams, groups have " +
               std::to_string(groupSize) + inLeague;
    if (playoffTeams_.size() != std::size_t(league->PlayoffTeams()))
        return "PlayoffTeams: " + std::to_string(playoffTeams_.size()) + " teams, the playoff draws " +
               std::to_string(league->PlayoffTeams()) + inLeague;
    if (teamsToPlayoff_ != league->teamsToPlayoff)
        return "TeamsToPlayoff: " + std::to_string(teamsToPlayoff_) + ", " +
               std::to_string(league->teamsToPlayoff) + " go on" + inLeague;
    // The user plays groupSize - 1 group matches, one playoff match against an opponent outside
    // the drawn list, then one per drawn team. A group of 4 with 2 drawn teams makes 3 + 1 + 2 =
    // 6, so 0 to 5 are accepted; at 6 no match is left to schedule.
    const std::int32_t matches = groupSize + league->PlayoffTeams();
    if (userMatchesPlayed_ < 0 || userMatchesPlayed_ >= matches)
        return "UserMatchesPlayed: " + std::to_string(userMatchesPlayed_) + " is outside 0 .. " +
               std::to_string(matches - 1);
    if (userTeamId_ < 0 || userTeamId_ >= teamsCount)
        return "UserTeamId: " + std::to_string(userTeamId_) + " is not one of the " +
               std::to_string(teamsCount) + " teams";

    // Every team is a distinct entry of the team list; the user's record
    // (Id 0) stands for the chosen team.
    std::set<std::int32_t> teams;
    // The group has exactly groupSize records by now, so distinct slots within the range also mean
    // that no slot is left empty.
    std::set<std::int32_t> slots;
    int userRecords = 0;
    // At most 3 points from each of the other teams: 9 in a group of 4.
    const std::int32_t maxScore = 3 * (groupSize - 1);
    for (std::size_t i = 0; i < teamsInGroup_.size(); ++i) {
        const TeamInfo& team = teamsInGroup_[i];
        const std::string where = Where("TeamsInGroup", i);
        if (team.Id() < 0 || team.Id() >= teamsCount)
            return where + ".Id: " + std::to_string(team.Id()) + " is not one of the " +
                   std::to_string(teamsCount) + " teams";
        if (team.Id() == 0)
            ++userRecords;
        // The user's record is entered under the chosen team's Id. With userTeamId_ 5, the Id 0
        // record claims 5, and another record with Id 5 is refused.
        if (!teams.insert(team.Id() == 0 ? userTeamId_ : team.Id()).second)
            return where + ".Id: team " + std::to_string(team.Id()) + " is in the tournament twice";
        if (team.IdInGroup() < 0 || team.IdInGroup() >= groupSize)
            return where + ".IdInGroup: " + std::to_string(team.IdInGroup()) + " is outside 0 .. " +
                   std::to_string(groupSize - 1);
        if (!slots.insert(team.IdInGroup()).second)
            return where + ".IdInGroup: slot " + std::to_string(team.IdInGroup()) + " is taken twice";
        if (team.Score() < 0 || team.Score() > maxScore)
            return where + ".Score: " + std::to_string(team.Score()) + " is outside 0 .. " +
                   std::to_string(maxScore);
    }
    // A second Id 0 record has already failed the duplicate check, so this catches a group with
    // none.
    if (userRecords != 1)
        return "TeamsInGroup: " + std::to_string(userRecords) + " records with Id 0, the user's team needs one";
    // The teams set carries over from the group, so an opponent drawn here can be neither a group
    // team nor the user's. Slots are not compared, since playoff opponents share slot 0.
    for (std::size_t i = 0; i < playoffTeams_.size(); ++i) {
        const TeamInfo& team = playoffTeams_[i];
        const std::string where = Where("PlayoffTeams", i);
        if (team.Id() == 0)
            return where + ".Id: 0 is the user's team";
        if (team.Id() < 0 || team.Id() >= teamsCount)
            return where + ".Id: " + std::to_string(team.Id()) + " is not one of the " +
                   std::to_string(teamsCount) + " teams";
        if (!teams.insert(team.Id()).second)
            return where + ".Id: team " + std::to_string(team.Id()) + " is in the tournament twice";
    }
    return {};
}

} // namespace Tournaments
