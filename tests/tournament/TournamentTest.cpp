#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"
#include "tournament/TournamentSamples.h"
#include "tournament/TournamentWorld.h"

using Draw = ScriptedRandom::Draw;
using Lines = std::vector<std::string>;
using Tournaments::MatchInfo;
using Tournaments::TeamInfo;
using Tournaments::TournamentInfo;
using TournamentSamples::Team;

namespace {

// Reads the list as it stands, without sorting, so the order itself can be checked.
std::vector<std::int32_t> StandingIds()
{
    std::vector<std::int32_t> ids;
    for (const TeamInfo& team : Tournament::Info()->TeamsInGroup())
        ids.push_back(team.Id());
    return ids;
}

// Goes through the same list as StandingIds, so the two results match place by place.
std::vector<std::int32_t> StandingScores()
{
    std::vector<std::int32_t> scores;
    for (const TeamInfo& team : Tournament::Info()->TeamsInGroup())
        scores.push_back(team.Score());
    return scores;
}

} // namespace

TEST(Tournament, BuyingDrawsTheTeamsInOrderStoresAndEnters)
{
    TournamentWorld world;
    world.Load("Level1");
    // User's slot, then one candidate per other slot, then per playoff place.
    world.Random().script = {2, 0, 3, 0, 5, 0};
    // Remembers how long the log is, to leave out the lines written while the level was loading.
    const std::size_t mark = world.Lines().size();
    Tournament::BeginTournament(4);

    // Candidates are 1 .. 12 less the chosen 4: index 0 never goes to a computer team.
    EXPECT_EQ(world.Random().draws, (std::vector<Draw>{{0, 4, 2}, {0, 11, 0}, {0, 10, 3}, {0, 9, 0}, {0, 8, 5}, {0, 7, 0}}));
    // Each draw is an index into the candidates still left, and a drawn team leaves the list. From
    // 1, 2, 3, 5, 6 and on, index 0 gives team 1 for slot 0. Index 3 of 2, 3, 5, 6 gives 6 for
    // slot 1, and index 0 gives 2 for slot 3, as slot 2 is the user's. For the playoff, index 5 of
    // 3, 5, 7, 8, 9, 10 gives 10, and index 0 gives 3.
    const TournamentInfo expected(0, 4, 2, {TeamInfo(1, 0), TeamInfo(6, 1), TeamInfo(0, 2), TeamInfo(2, 3)},
                                  {TeamInfo(10, 0), TeamInfo(3, 0)}, 4);
    ASSERT_NE(Tournament::Info(), nullptr);
    EXPECT_EQ(*Tournament::Info(), expected);
    EXPECT_EQ(world.Stored(), expected.ToJson());
    EXPECT_EQ(world.Store().GetInt(KeySave::tournamentTeamId), 4);
    // The user in slot 2 meets slot 0 first.
    EXPECT_EQ(*Tournament::MatchInfo(), MatchInfo(0, 1));
    EXPECT_EQ(world.LinesSince(mark), (Lines{expected.ToJson(), "Start new match", "Start team match",
                                             R"({"TeamId1":0,"TeamId2":1,"State":0,"Team1Score":0})"}));
    EXPECT_TRUE(Tournament::Active);
    // The purchase has asked for the tournament scene, but the level is still the current one
    // until the next frame.
    EXPECT_FALSE(Tournament::ActiveScene);

    EXPECT_EQ(world.Frame(), "Tournament");
    EXPECT_TRUE(Tournament::ActiveScene);
    // The new scene has to arrive at the same tournament and the same first match as before the
    // change.
    EXPECT_EQ(*Tournament::Info(), expected);
    EXPECT_EQ(*Tournament::MatchInfo(), MatchInfo(0, 1));
}

TEST(Tournament, TheFirstChoiceOfTeamStaysForLaterPurchases)
{
    TournamentWorld world;
    world.Load("Level1");
    Tournament::BeginTournament(0);
    // Choosing team 0 leaves 12 candidates.
    EXPECT_EQ(world.Random().draws[1], (Draw{0, 12, world.Random().draws[1].result}));
    world.Frame();
    // The second purchase asks for team 7, but the stored choice, team 0, is kept.
    Tournament::BeginTournament(7);
    EXPECT_EQ(Tournament::Info()->UserTeamId(), 0);
    EXPECT_EQ(world.Store().GetInt(KeySave::tournamentTeamId), 0);
}

TEST(Tournament, TheUserMeetsTheOtherSlotsInOrder)
{
    const struct {
        int userSlot;
        std::vector<std::int32_t> slots;
    } cases[] = {{0, {1, 2, 3}}, {2, {0, 1, 3}}, {3, {0, 1, 2}}};
    for (const auto& c : cases) {
        TournamentWorld world;
        world.Load("Level1");
        // Only the first draw, the user's slot, is scripted, as the opponents' ids do not matter
        // here.
        world.Random().script = {c.userSlot};
        Tournament::BeginTournament(5);
        world.Frame();
        std::vector<std::int32_t> met;
        for (int match = 0; match < 3; ++match) {
            // Must be read before the match is played, because the next match has another
            // opponent. The id is turned into a slot, since the order goes by slots and skips the
            // user's own.
            met.push_back(Tournament::Info()->GetTeamById(Tournament::MatchInfo()->TeamId2())->IdInGroup());
            world.Play(3);
            world.Next();
        }
        EXPECT_EQ(met, c.slots) << "user in slot " << c.userSlot;
    }
}

TEST(Tournament, AStableSortDecidesATieForTheLastPlayoffPlace)
{
    // Before the last group match: 5 beat everyone but the user, 3 beat 9;
    // the user (2 points) meets 9 (1 point) and wins, so the group ends
    // 7, 5, 5, 1 with no simulated match left to play.
    const struct {
        bool userBefore3;
        std::vector<std::int32_t> standings;
        const char* outcome;
    } cases[] = {{true, {5, 0, 3, 9}, "Next match"}, {false, {5, 3, 0, 9}, "Lose tournament"}};
    for (const auto& c : cases) {
        TournamentWorld world;
        const TeamInfo top = Team(5, 1, 7, {0, 3, 9}), user = Team(0, 0, 2, {5, 3}), tied = Team(3, 2, 5, {0, 5, 9});
        std::vector<TeamInfo> group = {top, user, tied, Team(9, 3, 1, {5, 3})};
        // Swaps only the places in the list; both teams keep their slots, so the opponents stay
        // the same and just the tie changes.
        if (!c.userBefore3)
            std::swap(group[1], group[2]);
        TournamentInfo info(0, 4, 2, group, {TeamInfo(4, 0), TeamInfo(7, 0)}, 2);
        info.SetUserMatchesPlayed(2);
        world.StoreTournament(info.ToJson());
        Tournament::Active = true;
        world.Load("Tournament");
        // The user in slot 0 has played slots 1 and 2, so slot 3, which is team 9, comes now.
        ASSERT_EQ(Tournament::MatchInfo()->TeamId2(), 9);

        world.Play(3);
        // The win lifts the user from 2 to 5 points, level with team 3. Two teams go on and team 5
        // is first with 7, so whichever of the tied two stood earlier in the list takes second
        // place.
        EXPECT_EQ(StandingIds(), c.standings);
        EXPECT_EQ(StandingScores(), (std::vector<std::int32_t>{7, 5, 5, 1}));
        // The computer teams have all met one another already, so no result had to be drawn.
        EXPECT_TRUE(world.Random().draws.empty());
        EXPECT_EQ(world.Lines().back(), c.outcome);
        const bool goesOn = c.userBefore3;
        EXPECT_EQ(Tournament::Active, goesOn);
        EXPECT_EQ(world.Store().HasKey(KeySave::tournament), goesOn);
        // Losing the tournament lowers this value by one, from 0 to -1; going on leaves it alone.
        EXPECT_EQ(world.Store().GetInt(KeySave::botSubstractLevel), goesOn ? 0 : -1);
    }
}

TEST(Tournament, WinningEveryMatchTakesSixInLeague0AndTwelveInLeague3)
{
    // League 0 has three group matches and three in the playoff, league 3 has seven and five.
    // Winning all of the group matches gives the most points possible, so the user goes on
    // whatever the other results are.
    const struct {
        std::int32_t won;
        int matches;
    } cases[] = {{0, 6}, {3, 12}};
    for (const auto& c : cases) {
        TournamentWorld world(13, 7);
        world.Store().SetInt(KeySave::tournamentsWin, c.won);
        world.Store().SetInt(KeySave::botSubstractLevel, -2);
        world.Load("Level1");
        Tournament::BeginTournament(1);
        world.Frame();
        int played = 0;
        Lines last;
        // The limit of 20 ends the loop if the tournament never finishes; the count below then
        // fails instead of the test hanging.
        while (Tournament::Active && played < 20) {
            const std::size_t mark = world.Lines().size();
            world.Play(3);
            ++played;
            last = world.LinesSince(mark);
            // After the final no Next is called, so the state right after the win can still be
            // looked at.
            if (Tournament::Active) {
                EXPECT_EQ(last.back(), "Next match");
                world.Next();
            }
        }
        EXPECT_EQ(played, c.matches) << "league " << c.won;
        // The won final: stored once more, then the win, then the usual line.
        ASSERT_GE(last.size(), 3u);
        EXPECT_EQ(Lines(last.end() - 2, last.end()), (Lines{"Win tournament", "Next match"}));
        EXPECT_FALSE(world.Store().HasKey(KeySave::tournament));
        EXPECT_EQ(world.Store().GetInt(KeySave::tournamentsWin), c.won + 1);
        // The value was set to -2 beforehand to show that a win neither lowers it nor resets it.
        EXPECT_EQ(world.Store().GetInt(KeySave::botSubstractLevel), -2);
        // The scene was entered as a tournament scene; the result button leads back to the level.
        EXPECT_TRUE(Tournament::ActiveScene);
        world.Next();
        EXPECT_EQ(world.Engine().Scenes().ActiveName(), "Level1");
        EXPECT_FALSE(Tournament::ActiveScene);
        EXPECT_EQ(Tournament::Info(), nullptr);
    }
}

TEST(Tournament, PlayoffShootOutsAndGroupLosses)
{
    // Results of the user's matches in league 0, and how the tournament stands after them.
    const struct {
        // A result is the user's points: 3 for a win, 2 for a win in the shoot-out, 1 for a loss
        // in it and 0 for a plain loss. In the playoff 2 and 3 go on and 0 or 1 would not; in the
        // group no single result ends the tournament.
        std::vector<std::int32_t> results;
        const char* outcome;
        bool stored;
    } cases[] = {
        {{3, 3, 3, 2}, "Next match", true},                  // top team beaten in the shoot-out
        {{3, 3, 3, 1}, "Lose tournament", false},            // lost to the top team in the shoot-out
        {{3, 3, 3, 3, 1}, "Lose tournament", false},         // lost the semifinal in the shoot-out
        {{3, 3, 3, 2, 2, 2}, "Next match", false},           // every playoff match won in the shoot-out
        {{0}, "Next match", true},                           // a lost group match is not the end
    };
    for (const auto& c : cases) {
        TournamentWorld world;
        world.Load("Level1");
        Tournament::BeginTournament(2);
        world.Frame();
        for (std::int32_t result : c.results) {
            // A list that went on after the tournament had ended would fail here, so the last
            // result in each row is the deciding one.
            ASSERT_TRUE(Tournament::Active);
            world.Play(result);
            world.Next();
        }
        const Lines& lines = world.Lines();
        // Next can log further lines after the outcome, so the last line is not enough. The search
        // goes backwards to the latest of the two outcomes.
        const auto outcome = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
            return line == "Next match" || line == "Lose tournament";
        });
        ASSERT_NE(outcome, lines.rend());
        EXPECT_EQ(*outcome, c.outcome);
        // The won final and the losses both remove the stored text. The logged line alone cannot
        // tell a won final from a won quarterfinal, which is why both are checked.
        EXPECT_EQ(world.Store().HasKey(KeySave::tournament), c.stored);
    }
}

TEST(Tournament, WonTournamentsChooseTheLeagueUpToTheLast)
{
    // The number of won tournaments is held between 0 and 4: 5 and 40 give the last league and -3
    // the first. The price grows by 100 with each league, so league 2 costs 300.
    const struct {
        std::int32_t won;
        std::int32_t league;
        const char* name;
        std::int32_t price;
        std::size_t groupSize;
    } cases[] = {{0, 0, "Bronze", 100, 4}, {2, 2, "Gold", 300, 6},    {4, 4, "Diamond", 500, 8},
                 {5, 4, "Diamond", 500, 8}, {40, 4, "Diamond", 500, 8}, {-3, 0, "Bronze", 100, 4}};
    for (const auto& c : cases) {
        TournamentWorld world;
        world.Store().SetInt(KeySave::tournamentsWin, c.won);
        world.Load("Level1");
        EXPECT_EQ(Tournament::League(), c.name) << c.won;
        EXPECT_EQ(Tournament::Price(), c.price) << c.won;
        Tournament::BeginTournament(3);
        EXPECT_EQ(Tournament::Info()->Id(), c.league) << c.won;
        EXPECT_EQ(Tournament::Info()->TeamsInGroup().size(), c.groupSize) << c.won;
    }
}

TEST(Tournament, SimulatedMatchesPairGreedilyInStandingsOrder)
{
    // League 1, the user in slot 0, no match played yet.
    TournamentWorld world;
    TournamentInfo info(1, 4, 2, {TeamInfo(0, 0), TeamInfo(4, 1), TeamInfo(7, 2), TeamInfo(8, 3), TeamInfo(2, 4), TeamInfo(11, 5)},
                        {TeamInfo(5, 0), TeamInfo(6, 0)}, 1);
    world.StoreTournament(info.ToJson());
    Tournament::Active = true;
    world.Load("Tournament");
    // Set after the load, so that the three values go to the simulated matches.
    world.Random().script = {1, 2, 0};

    // After the first user match the four other teams form two matches.
    world.Play(3);
    EXPECT_EQ(world.Random().draws, (std::vector<Draw>{{0, 4, 1}, {0, 4, 2}}));
    // The user beats 4, and of the rest 7 meets 8 and 2 meets 11. A drawn number is the first
    // team's points and the other gets 3 minus it: 1 gives 7 one point and 8 two, 2 gives team 2
    // two points and 11 one. The list is not sorted, though 4 with no points stands second.
    const std::vector<TeamInfo> afterFirst = {Team(0, 0, 3, {4}), Team(4, 1, 0, {0}), Team(7, 2, 1, {8}),
                                              Team(8, 3, 2, {7}), Team(2, 4, 2, {11}), Team(11, 5, 1, {2})};
    EXPECT_EQ(Tournament::Info()->TeamsInGroup(), afterFirst);

    // In the next set 4 and 8 still fit together; 2 and 11 have met and sit out.
    world.Next();
    world.Play(3);
    EXPECT_EQ(world.Random().draws.size(), 3u);
    // The user meets 7 from slot 2, which leaves 4, 8, 2 and 11. Team 4 takes 8, the first it has
    // not met, and the drawn 0 gives all three points to 8, 2 + 3 = 5. The one new draw brings the
    // total to three.
    const std::vector<TeamInfo> afterSecond = {Team(0, 0, 6, {4, 7}), Team(4, 1, 0, {0, 8}), Team(7, 2, 1, {8, 0}),
                                               Team(8, 3, 5, {7, 4}), Team(2, 4, 2, {11}), Team(11, 5, 1, {2})};
    EXPECT_EQ(Tournament::Info()->TeamsInGroup(), afterSecond);
    EXPECT_EQ(world.Stored(), Tournament::Info()->ToJson());
}

TEST(Tournament, AStoredTournamentThatCannotBePlayedIsLeftAlone)
{
    TournamentInfo wrongLeague = TournamentSamples::NewLeague0();
    // Keeps the four teams and changes only the league to 1, whose groups have six. The text reads
    // well, so the schedule check has to find the fault.
    wrongLeague = TournamentInfo(1, 4, 2, wrongLeague.TeamsInGroup(), wrongLeague.PlayoffTeams(), 2);
    const struct {
        std::string text;
        std::string error;  // empty: no error line
    } cases[] = {
        {"{\"Id\":0,", "not valid JSON"},
        {wrongLeague.ToJson(), "TeamsInGroup: 4 teams, groups have 6 in league 1"},
        {"null", ""},
    };
    for (const auto& c : cases) {
        TournamentWorld world;
        world.StoreTournament(c.text);
        const std::size_t mark = world.Lines().size();
        world.Load("Level1");
        EXPECT_EQ(Tournament::Info(), nullptr);
        const Lines lines = world.LinesSince(mark);
        // Loading logs the stored text first and then, if it is refused, the reason. The text null
        // is no fault and adds no second line.
        ASSERT_EQ(lines.size(), c.error.empty() ? 1u : 2u) << c.text;
        EXPECT_EQ(lines[0], c.text);
        if (!c.error.empty()) {
            EXPECT_NE(lines[1].find(c.error), std::string::npos) << lines[1];
        }
        // A refused text stays in the store as it was and is neither removed nor overwritten.
        EXPECT_EQ(world.Stored(), c.text);
    }
}

TEST(Tournament, EnteringAndLeavingKeepTheTournamentStored)
{
    TournamentWorld world;
    const std::string stored = TournamentSamples::NewLeague0().ToJson();
    world.StoreTournament(stored);
    world.Load("Level1");
    EXPECT_FALSE(Tournament::ActiveScene);
    ASSERT_NE(Tournament::Info(), nullptr);
    // The user is in slot 1 and so meets slot 0, team 5, first.
    EXPECT_EQ(*Tournament::MatchInfo(), MatchInfo(0, 5));

    Tournament::EnterTournament();
    EXPECT_TRUE(Tournament::Active);
    EXPECT_EQ(world.Frame(), "Tournament");
    EXPECT_TRUE(Tournament::ActiveScene);

    // Leaving in the middle of a match records nothing: the same opponent comes again.
    Tournament::ExitTournament();
    EXPECT_FALSE(Tournament::Active);
    // Active falls at once, but the level comes back only with the frame, and ActiveScene falls
    // with it.
    EXPECT_EQ(world.Frame(), "Level1");
    EXPECT_FALSE(Tournament::ActiveScene);
    EXPECT_EQ(world.Stored(), stored);
    EXPECT_EQ(*Tournament::MatchInfo(), MatchInfo(0, 5));
}

TEST(Tournament, TeamNamesAndFlagsByIndex)
{
    TournamentWorld world;
    world.Load("Level1");
    Tournament& tournament = *Tournament::Instance();
    EXPECT_EQ(tournament.TeamsCount(), 13);
    EXPECT_EQ(tournament.GetTeamName(3), "Team3");
    EXPECT_EQ(tournament.GetTeamFlag(12), "Flag12");
    EXPECT_EQ(Tournament::GamesNames()[1], "Final");
    // 13 is one past the last index and -1 lies before the first. Both give an empty text and a
    // log line instead of reaching outside the list.
    EXPECT_EQ(tournament.GetTeamName(13), "");
    EXPECT_EQ(world.Lines().back(), "Tournament: no team name for id 13, there are 13 teams");
    EXPECT_EQ(tournament.GetTeamFlag(-1), "");
    EXPECT_EQ(world.Lines().back(), "Tournament: no team flag for id -1, there are 13 teams");

    // This scene has no tournament object, so the one from the level is gone and no old pointer
    // remains.
    world.Load("Loader");
    EXPECT_EQ(Tournament::Instance(), nullptr);
}

TEST(Tournament, SceneValuesTheLeaguesCannotDoWithoutAreLoadErrors)
{
    using Json = nlohmann::json;
    // Each case breaks one list of the scene. League 3 shows why 13 teams are needed: seven group
    // opponents and four for the playoff make 11, and the chosen team and index 0 are kept out of
    // the draw. Its group stage and five playoff rounds need the six titles.
    const struct {
        int teams;
        // Changes the scene's values before they are loaded. It is left empty in the first case,
        // where the team count alone is the fault.
        std::function<void(Json&)> edit;
        std::string error;
    } cases[] = {
        {12, {}, "Tournament: Tournament._teamsNames: 12 names, the biggest league needs 13"},
        {13, [](Json& t) { t["_teamsFlags"].erase(0); }, "Tournament: Tournament._teamsFlags: 12 flags for 13 team names"},
        {13, [](Json& t) { t["_leaguesNames"].erase(4); }, "Tournament: Tournament._leaguesNames: 4 names for 5 leagues"},
        {13, [](Json& t) { t["_leaguesPrices"].push_back(600); }, "Tournament: Tournament._leaguesPrices: 6 prices for 5 leagues"},
        {13, [](Json& t) { t["_gamesNames"].erase(5); },
         "Tournament: Tournament._gamesNames: 5 stage titles, the longest playoff needs 6"},
    };
    for (const auto& c : cases) {
        TournamentWorld world(c.teams, 1, c.edit);
        try {
            world.Load("Level1");
            // Reached only if the load goes through; without it a scene accepted by mistake would
            // pass the test.
            ADD_FAILURE() << "loaded: " << c.error;
        } catch (const platform::LoadError& e) {
            // Only the end is compared, because the message begins with the path of the folder
            // that holds the scenes.
            EXPECT_THAT(std::string(e.what()), testing::EndsWith("/scenes/Level1.json: " + c.error));
        }
    }
}
