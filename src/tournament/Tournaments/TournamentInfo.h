#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "tournament/Tournaments/TeamInfo.h"

namespace Tournaments {

// One tournament in progress: its league, the user's group in standings
// order, the drawn playoff opponents and how far the user has come. This is
// what the game keeps under "tournament" between runs.
class TournamentInfo {
public:
    TournamentInfo(std::int32_t id, std::int32_t groups, std::int32_t teamsToPlayoff,
                   std::vector<TeamInfo> teamsInGroup, std::vector<TeamInfo> playoffTeams,
                   std::int32_t userTeamId);

    // League number, the row of the league table.
    std::int32_t Id() const { return id_; }
    std::int32_t Groups() const { return groups_; }
    std::int32_t TeamsToPlayoff() const { return teamsToPlayoff_; }
    // The user's group; sorted in place into standings order as play goes on.
    const std::vector<TeamInfo>& TeamsInGroup() const { return teamsInGroup_; }
    std::vector<TeamInfo>& TeamsInGroup() { return teamsInGroup_; }
    // Opponents of the second and later playoff matches, in playing order.
    const std::vector<TeamInfo>& PlayoffTeams() const { return playoffTeams_; }
    // The user's chosen team: index into the team names and flags.
    std::int32_t UserTeamId() const { return userTeamId_; }

    // The user's finished matches, group and playoff together.
    std::int32_t UserMatchesPlayed() const { return userMatchesPlayed_; }
    void SetUserMatchesPlayed(std::int32_t played) { userMatchesPlayed_ = played; }

    // The first group record with this Id in the current order, or nullptr
    // (with an error line in the engine's log). Playoff records are not searched.
    TeamInfo* GetTeamById(std::int32_t id);

    // Compact JSON, keys in the stored order.
    std::string ToJson() const;
    // The tournament of a stored text. None with an empty error for the text
    // null (no tournament); none with the reason in error if it does not read.
    static std::optional<TournamentInfo> FromJson(std::string_view text, std::string& error);

    // Why the schedule could not run on this tournament with a list of
    // teamsCount teams, or empty when it can. Everything the controller
    // writes passes; a damaged or edited save may not.
    std::string ScheduleProblem(std::int32_t teamsCount) const;

    bool operator==(const TournamentInfo&) const = default;

private:
    std::int32_t id_;
    std::int32_t groups_;
    std::int32_t teamsToPlayoff_;
    std::vector<TeamInfo> teamsInGroup_;
    std::vector<TeamInfo> playoffTeams_;
    std::int32_t userTeamId_;
    std::int32_t userMatchesPlayed_ = 0;
};

} // namespace Tournaments
