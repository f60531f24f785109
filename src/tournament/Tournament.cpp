#include "tournament/Tournament.h"

#include <algorithm>
#include "game/KeySave.h"
#include "game/LevelLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreBatch.h"
#include "tournament/Tournaments/LeagueTable.h"

HOCKEY_COMPONENT(Tournament, Tournament);

using Tournaments::LeagueRow;
using Tournaments::LeagueTable;
using Tournaments::TeamInfo;
using Tournaments::TournamentInfo;

namespace {

platform::Engine& TheEngine() { return *platform::Engine::Current(); }
platform::Log& Log() { return TheEngine().Log(); }

// Team names the biggest league needs: its group and drawn playoff teams
// come from the list less index 0 (the user's record carries Id 0, so no
// computer team may) and less the user's chosen team.
std::int32_t TeamsNeeded()
{
    std::int32_t needed = 0;
    for (std::int32_t id = 0; id < LeagueTable::Count; ++id) {
        const LeagueRow& row = *LeagueTable::Row(id);
        // The user fills one group slot, so a group of 4 with 3 playoff teams draws 3 + 3 teams.
        // Index 0 and the user's chosen team come on top, which makes 8, the same as 4 + 3 + 1.
        needed = std::max(needed, row.teamsInGroup + row.PlayoffTeams() + 1);
    }
    return needed;
}

// One title for the group stage and one per playoff match.
std::int32_t StageTitlesNeeded()
{
    std::int32_t needed = 0;
    for (std::int32_t id = 0; id < LeagueTable::Count; ++id)
        needed = std::max(needed, LeagueTable::Row(id)->playoffMatches + 1);
    return needed;
}

} // namespace

void Tournament::Describe(platform::TypeBuilder<Tournament>& type)
{
    type.Field("_teamsNames", &Tournament::_teamsNames)
        .Field("_teamsFlags", &Tournament::_teamsFlags)
        .Field("_gamesNames", &Tournament::_gamesNames)
        .Field("_leaguesNames", &Tournament::_leaguesNames)
        .Field("_leaguesPrices", &Tournament::_leaguesPrices);
}

Tournament* Tournament::Instance() { return instance_.Get(); }
// Null while no tournament is loaded. The pointer is good only until OnCreate resets the record or
// a new tournament replaces it.
Tournaments::TournamentInfo* Tournament::Info() { return _info ? &*_info : nullptr; }
Tournaments::MatchInfo* Tournament::MatchInfo() { return _matchInfo ? &*_matchInfo : nullptr; }

std::int32_t Tournament::Price() { return Instance()->_leaguesPrices[std::size_t(TargetLeagueId())]; }
const std::string& Tournament::League() { return Instance()->_leaguesNames[std::size_t(TargetLeagueId())]; }
const std::string* Tournament::NextLeague()
{
    const std::vector<std::string>& names = Instance()->_leaguesNames;
    const std::size_t next = std::size_t(TargetLeagueId()) + 1;
    return next < names.size() ? &names[next] : nullptr;
}
const std::vector<std::string>& Tournament::GamesNames() { return Instance()->_gamesNames; }

std::int32_t Tournament::TeamsCount() const { return std::int32_t(_teamsNames.size()); }

bool Tournament::HasUserTeam() const
{
    return TheEngine().Store().HasInt(KeySave::tournamentTeamId, 0, TeamsCount() - 1);
}

const std::string& Tournament::GetTeamName(std::int32_t id) const { return TeamEntry(_teamsNames, id, "name"); }
const std::string& Tournament::GetTeamFlag(std::int32_t id) const { return TeamEntry(_teamsFlags, id, "flag"); }

const std::string& Tournament::TeamEntry(const std::vector<std::string>& list, std::int32_t id, const char* what) const
{
    if (id >= 0 && id < std::int32_t(list.size()))
        return list[std::size_t(id)];
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    Log().Error(Object().Path() + ": no team " + what + " for id " + std::to_string(id) + ", there are " +
                std::to_string(list.size()) + " teams");
    return none;
}

std::int32_t Tournament::TargetLeagueId()
{
    const std::int32_t won = KeySave::GetInt(KeySave::tournamentsWin);
    // Each won tournament leads one league up, and the last league repeats: with 5 leagues, 2 wins
    // give index 2 and 7 wins give index 4.
    return std::clamp(won, 0, std::int32_t(Instance()->_leaguesNames.size()) - 1);
}

void Tournament::OnCreate()
{
    // Throws on lists that do not fit, before this object becomes the instance, so the lookups by
    // league can index without checks of their own.
    CheckSceneValues();
    instance_ = this;
    // Takes the value Active has as the scene starts; FinishMatch may clear Active while the scene
    // still runs.
    ActiveScene = Active;
    // The record is static and would carry over from the previous scene, so it is dropped and read
    // again from the store.
    _info.reset();

    platform::PreferenceStore& store = Engine().Store();
    if (store.HasKey(KeySave::tournament)) {
        const std::string text = store.GetString(KeySave::tournament);
        Log().Info(text);
        std::string error;
        _info = TournamentInfo::FromJson(text, error);
        // A text that parses may still not fit the scene's teams, so its schedule is checked too.
        // After either error _info is empty, while the stored text stays until a new tournament
        // overwrites it.
        if (_info)
            error = _info->ScheduleProblem(TeamsCount());
        if (!error.empty()) {
            _info.reset();
            Log().Error("Stored tournament cannot be played and is ignored until the next purchase: " + error);
        }
    }
    // The match is not stored; it follows from the matches played and the standings.
    if (_info)
        CreateMatch();
}

void Tournament::CheckSceneValues() const
{
    const auto fail = [this](const char* field, const std::string& what) {
        throw platform::LoadError(Object().Path() + ": Tournament." + field + ": " + what);
    };
    if (TeamsCount() < TeamsNeeded())
        fail("_teamsNames", std::to_string(TeamsCount()) + " names, the biggest league needs " +
                                std::to_string(TeamsNeeded()));
    if (_teamsFlags.size() != _teamsNames.size())
        fail("_teamsFlags", std::to_string(_teamsFlags.size()) + " flags for " + std::to_string(TeamsCount()) +
                                " team names");
    // League lists must match the table exactly, whereas team names and stage titles may be more
    // than needed.
    if (_leaguesNames.size() != std::size_t(LeagueTable::Count))
        fail("_leaguesNames", std::to_string(_leaguesNames.size()) + " names for " +
                                  std::to_string(LeagueTable::Count) + " leagues");
    if (_leaguesPrices.size() != std::size_t(LeagueTable::Count))
        fail("_leaguesPrices", std::to_string(_leaguesPrices.size()) + " prices for " +
                                   std::to_string(LeagueTable::Count) + " leagues");
    if (_gamesNames.size() < std::size_t(StageTitlesNeeded()))
        fail("_gamesNames", std::to_string(_gamesNames.size()) + " stage titles, the longest playoff needs " +
                                std::to_string(StageTitlesNeeded()));
}

void Tournament::BeginTournament(std::int32_t teamId)
{
    platform::PreferenceStore& store = TheEngine().Store();
    Tournament& tournament = *Instance();
    if (!tournament.HasUserTeam())
        store.SetInt(KeySave::tournamentTeamId, teamId);
    const std::int32_t userTeamId = KeySave::GetInt(KeySave::tournamentTeamId);
    tournament.CreateTournament(userTeamId);
    CreateMatch();
    EnterTournament();
}

void Tournament::EnterTournament()
{
    // Set before the load, because OnCreate in the new scene copies it into ActiveScene.
    Active = true;
    LevelLoader::LoadTournamentLevel();
}

void Tournament::ExitTournament()
{
    Active = false;
    LevelLoader::LoadLevel();
}

void Tournament::CreateTournament(std::int32_t userTeamId)
{
    const std::int32_t id = TargetLeagueId();
    const LeagueRow& league = *LeagueTable::Row(id);

    std::vector<std::int32_t> candidates;
    for (std::int32_t team = 1; team < TeamsCount(); ++team)
        if (team != userTeamId)
            candidates.push_back(team);
    platform::Random& random = TheEngine().Random();
    const auto draw = [&] {
        const auto at = candidates.begin() + random.Range(0, std::int32_t(candidates.size()));
        const std::int32_t team = *at;
        // A drawn team leaves the list, so it cannot turn up twice, be it in the group or the
        // playoff. The names checked in CheckSceneValues are enough for all draws.
        candidates.erase(at);
        return team;
    };

    // The slot stays with the record when the standings are sorted, and it sets the order in which
    // the user meets the others.
    const std::int32_t userSlot = random.Range(0, league.teamsInGroup);
    std::vector<TeamInfo> group;
    for (std::int32_t slot = 0; slot < league.teamsInGroup; ++slot)
        group.emplace_back(slot == userSlot ? 0 : draw(), slot);
    std::vector<TeamInfo> playoff;
    for (std::int32_t place = 0; place < league.PlayoffTeams(); ++place)
        playoff.emplace_back(draw(), 0);

    _info.emplace(id, league.groups, league.teamsToPlayoff, std::move(group), std::move(playoff), userTeamId);
    SaveTournament();
}

void Tournament::CreateMatch()
{
    TournamentInfo& info = *_info;
    Log().Info("Start new match");
    const std::int32_t played = info.UserMatchesPlayed();
    const std::int32_t groupSize = std::int32_t(info.TeamsInGroup().size());
    std::int32_t opponent = 0;
    // Three phases follow from the count alone. In a group of 4, counts 0 to 2 are group matches,
    // 3 is the match against the best placed computer team, and 4 takes the first entry of the
    // playoff list.
    if (played < groupSize - 1) {
        Log().Info("Start team match");
        // The user meets the other slots in ascending order, skipping its own.
        const std::int32_t slot = info.GetTeamById(0)->IdInGroup() <= played ? played + 1 : played;
        // With the user in slot 2 of a group of 4, counts 0, 1 and 2 give slots 0, 1 and 3. The
        // search goes by IdInGroup because sorting has moved the records within the list.
        for (const TeamInfo& team : info.TeamsInGroup())
            if (team.IdInGroup() == slot) {
                opponent = team.Id();
                break;
            }
    } else {
        Log().Info("Start playoff match");
        if (played == groupSize - 1) {
            Log().Info("Play with top team");
            SortStandings();
            for (const TeamInfo& team : info.TeamsInGroup())
                if (team.Id() != 0) {
                    opponent = team.Id();
                    break;
                }
        } else {
            opponent = info.PlayoffTeams()[std::size_t(played - groupSize)].Id();
        }
    }
    // The user is team 1 in this match, which is why FinishMatch reads Team1Score as the user's
    // result.
    _matchInfo.emplace(0, opponent);
    Log().Info(_matchInfo->ToJson());
}

void Tournament::FinishMatch()
{
    if (!_info || !_matchInfo) {
        Log().Error("Tournament::FinishMatch without a tournament match in progress");
        return;
    }
    // The match's record, and at the end the tournament's removal with its
    // count or the bot's offset, are saved as one.
    const platform::StoreBatch result(TheEngine().Store());
    TournamentInfo& info = *_info;
    // Raised first: PlayFakeMatches takes a team with fewer past opponents than this count as
    // still due a match.
    info.SetUserMatchesPlayed(info.UserMatchesPlayed() + 1);
    const std::int32_t played = info.UserMatchesPlayed();
    const std::int32_t groupSize = std::int32_t(info.TeamsInGroup().size());
    const std::int32_t playoffTeams = std::int32_t(info.PlayoffTeams().size());

    bool goOn = true;
    if (played < groupSize) {
        // Must come before the computer matches, so that the user and this opponent already count
        // as having played.
        WriteMatchToTournament(*_matchInfo);
        PlayFakeMatches();
        if (played == groupSize - 1) {
            // Only the places count: the user must stand among the qualifiers.
            SortStandings();
            const auto& standings = info.TeamsInGroup();
            // The minimum keeps the range inside the list if a league lets more teams through than
            // the group holds.
            const auto qualifiers = standings.begin() + std::min<std::ptrdiff_t>(info.TeamsToPlayoff(), groupSize);
            goOn = std::any_of(standings.begin(), qualifiers, [](const TeamInfo& team) { return team.Id() == 0; });
        }
    } else {
        // The two sides share 3 points, so 2 or 3 is a win and 0 or 1 a defeat.
        goOn = _matchInfo->Team1Score() > 1;
    }
    // Has to precede the deletions below; saved after them, a finished tournament would be back in
    // the store.
    SaveTournament();

    platform::PreferenceStore& store = TheEngine().Store();
    // A group of 4 with 3 playoff teams takes 3 group matches, 1 against the top team and 3 in the
    // playoff: 7 in all, which equals 4 + 3.
    if (played == groupSize + playoffTeams && goOn) {
        Log().Info("Win tournament");
        // Only the stored text goes; _info stays filled until OnCreate resets it or a new
        // tournament replaces it.
        store.DeleteKey(KeySave::tournament);
        KeySave::AddInt(KeySave::tournamentsWin, 1);
        Active = false;
    }
    if (goOn) {
        Log().Info("Next match");
        return;
    }
    Log().Info("Lose tournament");
    store.DeleteKey(KeySave::tournament);
    Active = false;
    KeySave::SubstractInt(KeySave::botSubstractLevel, 1);
}

void Tournament::PlayFakeMatches()
{
    TournamentInfo& info = *_info;
    const std::int32_t played = info.UserMatchesPlayed();
    if (played >= std::int32_t(info.TeamsInGroup().size()))
        return;
    const auto hasPlayedInSet = [played](const TeamInfo* team) {
        // The list of past opponents doubles as a match counter, so a team that sat out an earlier
        // set is still due.
        return std::int32_t(team->PlayedWithIds().size()) >= played;
    };

    // Greedy pairing in standings order: a team without a fitting partner
    // sits this set out.
    std::vector<TeamInfo*> pool;
    // The pool points into the group's own list, which must not be sorted or resized while the
    // pairing runs.
    for (TeamInfo& team : info.TeamsInGroup())
        pool.push_back(&team);
    std::vector<Tournaments::MatchInfo> matches;
    // Say the standings are 5, 0, 6, 7 and the user has just met 6 in the first set. Team 5 passes
    // over 0 and 6, which have played, and is paired with 7; then 0 and 6 are taken out without a
    // match.
    while (!pool.empty()) {
        const TeamInfo* first = pool.front();
        pool.erase(pool.begin());
        if (hasPlayedInSet(first))
            continue;
        if (pool.empty())
            break;
        const auto& met = first->PlayedWithIds();
        const auto partner = std::find_if(pool.begin(), pool.end(), [&](const TeamInfo* candidate) {
            // The list of past opponents also rules out a second meeting of the same two teams.
            return !hasPlayedInSet(candidate) && candidate->Id() != first->Id() &&
                   std::find(met.begin(), met.end(), candidate->Id()) == met.end();
        });
        if (partner != pool.end()) {
            matches.emplace_back(first->Id(), (*partner)->Id());
            pool.erase(partner);
        }
    }

    platform::Random& random = TheEngine().Random();
    for (Tournaments::MatchInfo& match : matches) {
        match.SetTeam1Score(random.Range(0, 4));
        WriteMatchToTournament(match);
    }
    SaveTournament();
}

void Tournament::WriteMatchToTournament(const Tournaments::MatchInfo& match)
{
    // Both records are looked up before either is changed, so an unknown id leaves no half-written
    // result.
    TeamInfo* team1 = _info->GetTeamById(match.TeamId1());
    TeamInfo* team2 = _info->GetTeamById(match.TeamId2());
    if (!team1 || !team2)
        return;  // the lookup has logged which one is missing
    team1->PlayedWithIds().push_back(team2->Id());
    team2->PlayedWithIds().push_back(team1->Id());
    // A Team1Score of 1 adds 1 point to team 1 and 2 to team 2. As 3 is odd, no match ends level.
    team1->SetScore(team1->Score() + match.Team1Score());
    team2->SetScore(team2->Score() + 3 - match.Team1Score());
}

void Tournament::SaveTournament()
{
    // Writes the whole tournament each time, so _info must be filled. Calls made from FinishMatch
    // fall within its batch.
    const std::string text = _info->ToJson();
    TheEngine().Store().SetString(KeySave::tournament, text);
    Log().Info(text);
}

void Tournament::SortStandings()
{
    std::vector<TeamInfo>& teams = _info->TeamsInGroup();
    // Being stable, the sort leaves teams that compare equal in their previous order, so sorting
    // again does not shuffle them. The new order reaches the store with the next SaveTournament.
    std::stable_sort(teams.begin(), teams.end(),
                     [](const TeamInfo& a, const TeamInfo& b) { return a.CompareTo(b) < 0; });
}
