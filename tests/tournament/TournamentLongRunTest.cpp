#include <gtest/gtest.h>
#include <map>
#include <random>
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "tournament/TournamentMutants.h"
#include "tournament/TournamentWorld.h"

using Draw = ScriptedRandom::Draw;
using Tournaments::TeamInfo;
using Tournaments::TournamentInfo;

namespace {

constexpr std::int32_t teamsCount = 13;

// What must hold between any two matches of a tournament in play.
void ExpectPlayable(TournamentWorld& world)
{
    const TournamentInfo& info = *Tournament::Info();
    ASSERT_EQ(TournamentMutants::BrokenInvariant(info, teamsCount), "");
    // The store must already hold the state in memory, so that quitting between two matches loses
    // nothing.
    ASSERT_EQ(world.Stored(), info.ToJson());
    int entries = 0, points = 0;
    for (const TeamInfo& team : info.TeamsInGroup()) {
        std::vector<std::int32_t> met = team.PlayedWithIds();
        // Sorted in a copy, because both checks below need order: equal ids must be neighbours,
        // and the binary search relies on it.
        std::sort(met.begin(), met.end());
        ASSERT_EQ(std::adjacent_find(met.begin(), met.end()), met.end()) << "team " << team.Id() << " met a team twice";
        ASSERT_FALSE(std::binary_search(met.begin(), met.end(), team.Id())) << "team " << team.Id() << " met itself";
        entries += int(met.size());
        points += team.Score();
    }
    ASSERT_EQ(entries % 2, 0);
    // A match adds one entry to both teams and shares out 3 points. After one set in a group of
    // four there are 2 matches, so 4 entries and 3 * 4 / 2 = 6 points.
    ASSERT_EQ(points, 3 * entries / 2) << info.ToJson();
}

const TeamInfo& ById(const std::vector<TeamInfo>& teams, std::int32_t id)
{
    // The id must be present: there is no check for a missing team before the result is
    // dereferenced.
    return *std::find_if(teams.begin(), teams.end(), [id](const TeamInfo& t) { return t.Id() == id; });
}

// The simulated matches of one set, read back from the group before and after
// the user's match against opponent, and checked against the draws made: one
// integer in [0, 4) per match, in the order the pairing found them (by the
// first team's place in the array), each the first team's points.
void ExpectSimulatedSet(const std::vector<TeamInfo>& before, const std::vector<TeamInfo>& after,
                        std::int32_t opponent, std::int32_t userPoints, const std::vector<Draw>& draws)
{
    std::vector<std::int32_t> expectedPoints;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const TeamInfo& was = before[i];
        const TeamInfo& now = ById(after, was.Id());
        // New opponents are added at the end of the history, so whatever lies past the old length
        // was played in this set.
        std::vector<std::int32_t> added(now.PlayedWithIds().begin() + std::ptrdiff_t(was.PlayedWithIds().size()),
                                        now.PlayedWithIds().end());
        std::int32_t points = now.Score() - was.Score();
        // Id 0 is the user, whose only match of the set is the one against opponent; it is not
        // simulated and takes no draw.
        if (was.Id() == 0) {
            ASSERT_EQ(added, std::vector<std::int32_t>{opponent});
            continue;
        }
        if (was.Id() == opponent) {
            ASSERT_FALSE(added.empty());
            ASSERT_EQ(added.front(), 0);
            added.erase(added.begin());
            // Takes the user's match out of the opponent's gain, leaving a simulated match, if
            // there was one. If the user took 1 point and the opponent's score rose by 4, then 4 -
            // 2 = 2 points came from the simulated match.
            points -= 3 - userPoints;
        }
        ASSERT_LE(added.size(), 1u) << "team " << was.Id() << " played twice in one set";
        if (added.empty())
            continue;
        const auto partner = std::find_if(before.begin(), before.end(),
                                          [&](const TeamInfo& t) { return t.Id() == added.front(); });
        ASSERT_NE(partner, before.end());
        // Both teams record the match, but it is counted once, from the team that stands earlier
        // in the array, since the draw gives that team's points.
        if (std::size_t(partner - before.begin()) > i)
            expectedPoints.push_back(points);
    }
    ASSERT_EQ(draws.size(), expectedPoints.size());
    for (std::size_t m = 0; m < draws.size(); ++m) {
        EXPECT_EQ(draws[m].min, 0);
        // The upper bound is exclusive, so the points run from 0 to 3.
        EXPECT_EQ(draws[m].max, 4);
        EXPECT_EQ(draws[m].result, expectedPoints[m]) << "simulated match " << m;
    }
}

// The standings after a sort: highest score first, equal scores in their
// order before it.
void ExpectStableStandings(const std::vector<TeamInfo>& before, const std::vector<TeamInfo>& after)
{
    std::vector<TeamInfo> expected = before;
    // Brings in the new scores while keeping the old order, which is what a stable sort has to
    // start from.
    for (TeamInfo& team : expected)
        team = ById(after, team.Id());
    std::stable_sort(expected.begin(), expected.end(),
                     [](const TeamInfo& a, const TeamInfo& b) { return a.Score() > b.Score(); });
    EXPECT_EQ(after, expected);
}

// Plays the tournament in the store to its end with results drawn from
// results, reloading the scene between matches as the result panel would, and
// checks every step. Gives true for a won tournament.
bool PlayToTheEnd(TournamentWorld& world, std::mt19937& results)
{
    const TournamentInfo& info = *Tournament::Info();
    const std::int32_t groupSize = std::int32_t(info.TeamsInGroup().size());
    const std::int32_t drawn = std::int32_t(info.PlayoffTeams().size());
    // The user's slot need not be 0. In a group of four with the user in slot 1, the opponents
    // come from slots 0, 2 and 3, in that order.
    const std::int32_t userSlot = ById(info.TeamsInGroup(), 0).IdInGroup();
    std::vector<std::int32_t> otherSlots;
    for (std::int32_t slot = 0; slot < groupSize; ++slot)
        if (slot != userSlot)
            otherSlots.push_back(slot);
    // Noted before play, so the end can be checked as a change from these values.
    const std::int32_t wins = world.Store().GetInt(KeySave::tournamentsWin);
    const std::int32_t offset = world.Store().GetInt(KeySave::botSubstractLevel);

    for (;;) {
        ExpectPlayable(world);
        // Asked for again on each round, because the scene is reloaded between matches.
        const TournamentInfo& now = *Tournament::Info();
        const std::int32_t played = now.UserMatchesPlayed();
        EXPECT_LT(played, groupSize + drawn);
        const std::int32_t opponent = Tournament::MatchInfo()->TeamId2();
        EXPECT_EQ(Tournament::MatchInfo()->TeamId1(), 0);
        // With a group of four and two drawn teams there are six matches: 0 to 2 against the
        // group, 3 against the best placed other team, and 4 and 5 against the drawn teams in
        // order.
        if (played < groupSize - 1) {
            EXPECT_EQ(ById(now.TeamsInGroup(), opponent).IdInGroup(), otherSlots[std::size_t(played)]);
        } else if (played == groupSize - 1) {
            const auto& standings = now.TeamsInGroup();
            // If the user leads the standings, the best placed other team is the second one.
            EXPECT_EQ(opponent, standings[standings[0].Id() == 0 ? 1 : 0].Id());
        } else {
            EXPECT_EQ(opponent, now.PlayoffTeams()[std::size_t(played - groupSize)].Id());
        }

        // A copy, since playing the match changes the group that the checks compare with.
        const std::vector<TeamInfo> before = now.TeamsInGroup();
        const std::size_t drawMark = world.Random().draws.size();
        // The user's points, 0 to 3. The other side gets the rest, so 2 or 3 is a win.
        const std::int32_t result = std::int32_t(results() % 4);
        world.Play(result);
        const std::vector<Draw> draws(world.Random().draws.begin() + std::ptrdiff_t(drawMark), world.Random().draws.end());
        const std::int32_t finished = played + 1;

        // This rule decides playoff matches only; the group stage below replaces it, because a
        // lost group match does not end the tournament.
        bool goesOn = result > 1;
        if (finished < groupSize) {
            ExpectSimulatedSet(before, Tournament::Info()->TeamsInGroup(), opponent, result, draws);
            goesOn = true;
            // The last group match also sorts the standings, and the user goes on only from one of
            // the first TeamsToPlayoff places.
            if (finished == groupSize - 1) {
                ExpectStableStandings(before, Tournament::Info()->TeamsInGroup());
                const auto& standings = Tournament::Info()->TeamsInGroup();
                goesOn = std::any_of(standings.begin(), standings.begin() + Tournament::Info()->TeamsToPlayoff(),
                                     [](const TeamInfo& t) { return t.Id() == 0; });
            }
        } else {
            EXPECT_TRUE(draws.empty()) << "no simulated match in the playoff";
        }
        // Winning takes the very last match: with four in the group and two drawn, the sixth.
        const bool won = goesOn && finished == groupSize + drawn;
        if (goesOn && !won) {
            EXPECT_TRUE(Tournament::Active);
            EXPECT_EQ(world.Lines().back(), "Next match");
            world.Next();
            EXPECT_EQ(world.Engine().Scenes().ActiveName(), "Tournament");
            continue;
        }
        // The end: the key goes, exactly now.
        EXPECT_FALSE(Tournament::Active);
        EXPECT_FALSE(world.Store().HasKey(KeySave::tournament));
        EXPECT_EQ(world.Lines().back(), won ? "Next match" : "Lose tournament");
        EXPECT_EQ(world.Store().GetInt(KeySave::tournamentsWin), wins + (won ? 1 : 0));
        // A lost tournament lowers this value by one, and a won one leaves it alone.
        EXPECT_EQ(world.Store().GetInt(KeySave::botSubstractLevel), offset - (won ? 0 : 1));
        world.Next();
        EXPECT_EQ(world.Engine().Scenes().ActiveName(), "Level1");
        // Leaving for Level1 must also drop the tournament from memory, or the next one could
        // start from old state.
        EXPECT_EQ(Tournament::Info(), nullptr);
        return won;
    }
}

} // namespace

TEST(TournamentLongRun, AThousandTournamentsBoughtAndPlayedToTheEnd)
{
    TournamentWorld world(teamsCount, 2024);
    std::mt19937 results(99);
    world.Load("Level1");
    int won = 0;
    std::map<std::int32_t, int> leagues;
    for (int run = 0; run < 1000; ++run) {
        SCOPED_TRACE("tournament " + std::to_string(run));
        world.Engine().Log().Clear();
        // Every league, also past the last one, and now and then a fresh choice of team.
        world.Store().SetInt(KeySave::tournamentsWin, run % 6);
        if (run % 7 == 0)
            world.Store().DeleteKey(KeySave::tournamentTeamId);
        const std::size_t drawMark = world.Random().draws.size();
        // Since 7 and 13 share no factor, the runs that follow a deleted key go through all 13
        // team numbers.
        Tournament::BeginTournament(run % teamsCount);

        const TournamentInfo& info = *Tournament::Info();
        leagues[info.Id()]++;
        const int groupSize = int(info.TeamsInGroup().size());
        // Id 0 stands for the user and is not drawn as a rival, and neither is the chosen team.
        // That leaves 12 of 13 if the choice is 0, otherwise 11.
        int candidates = teamsCount - 1 - (info.UserTeamId() != 0 ? 1 : 0);
        const std::vector<Draw> draws(world.Random().draws.begin() + std::ptrdiff_t(drawMark), world.Random().draws.end());
        // One draw bounded by the group size, then one for each rival. A group of four with two
        // drawn teams and a chosen team other than 0 gives six draws, with bounds 4, 11, 10, 9, 8
        // and 7: the choice shrinks as teams are taken.
        ASSERT_EQ(draws.size(), std::size_t(groupSize) + info.PlayoffTeams().size());
        EXPECT_EQ(draws[0].max, groupSize);
        for (std::size_t d = 1; d < draws.size(); ++d)
            EXPECT_EQ(draws[d].max, candidates--) << "draw " << d;

        ASSERT_EQ(world.Frame(), "Tournament");
        ASSERT_TRUE(Tournament::Active);
        bool result = false;
        // The helpers' fatal checks leave only their own function, so this is what stops the test
        // when one of them fails.
        ASSERT_NO_FATAL_FAILURE(result = PlayToTheEnd(world, results));
        won += result;
    }
    // Both ends are reached, and every league is played.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 1000);
    EXPECT_EQ(leagues.size(), 5u);
}

TEST(TournamentLongRun, EveryStoredTournamentTheReaderAcceptsPlaysToTheEnd)
{
    std::mt19937 results(5);
    int played = 0;
    for (const std::string& text : TournamentMutants::ValidTexts()) {
        std::vector<std::string> mutants = TournamentMutants::SwappedValues(text);
        for (const std::string& renamed : TournamentMutants::RenamedKeys(text))
            mutants.push_back(renamed);
        for (const std::string& mutant : mutants) {
            std::string error;
            // An altered text is skipped if it cannot be read or if its schedule cannot be played;
            // the rest must play through without trouble.
            std::optional<TournamentInfo> info = TournamentInfo::FromJson(mutant, error);
            if (!info || !info->ScheduleProblem(teamsCount).empty())
                continue;
            SCOPED_TRACE(mutant);
            // A new world for each text, so nothing stored or logged by one save affects the next.
            TournamentWorld world(teamsCount);
            world.StoreTournament(mutant);
            Tournament::Active = true;
            world.Load("Tournament");
            ASSERT_NE(Tournament::Info(), nullptr);
            // A save need not hold a consistent history, so only the schedule is
            // followed here: the user's matches until the end, no lookup failing.
            const std::int32_t matches =
                std::int32_t(info->TeamsInGroup().size() + info->PlayoffTeams().size()) - info->UserMatchesPlayed();
            std::int32_t count = 0;
            // The count keeps a tournament that fails to end from looping forever; the check after
            // the loop then reports it. A new save with four in the group and two drawn teams
            // allows six matches.
            while (Tournament::Active && count < matches) {
                world.Play(std::int32_t(results() % 4));
                ++count;
                world.Next();
            }
            EXPECT_FALSE(Tournament::Active);
            EXPECT_FALSE(world.Store().HasKey(KeySave::tournament));
            // A failed team lookup shows up as a line in the log and need not stop play, so the
            // log has to be searched for it.
            for (const std::string& line : world.Lines())
                ASSERT_EQ(line.find("Not exist team"), std::string::npos) << line;
            ++played;
        }
    }
    // Without this the test would also pass if the reader turned down every text.
    EXPECT_GT(played, 0);
}
