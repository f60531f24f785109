#include "platform/input/Input.h"
#include "tournament/TournamentSamples.h"
#include "ui/HudWorld.h"

using platform::PointerEvent;

namespace {

class ScreenFlow : public HudWorld {};

TEST_F(ScreenFlow, TheMenuNamesTheLevelAndOffersTheTournamentFromTheSecond)
{
    const struct {
        int stored;  // -1: no key yet
        const char* caption;
        bool tournamentButton;
    } cases[] = {{-1, "LEVEL 1", false}, {0, "LEVEL 1", false}, {1, "LEVEL 2", true}, {9, "LEVEL 10", true}};
    // All cases share one store, so the case without a key has to come first: no later step
    // removes the key once it is set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0)
            store.SetInt(KeySave::level, c.stored);
        // The stored number counts from 0 and the caption from 1, so a stored 9 reads LEVEL 10.
        Load("Arcade");
        EXPECT_EQ(Label("Canvas/ClassicMenu/Level"), c.caption);
        EXPECT_EQ(Label("Canvas/ClassicMenu/Level/Shadow"), c.caption);
        EXPECT_EQ(Shown("Canvas/ClassicMenu/TournamentButton"), c.tournamentButton);
        EXPECT_TRUE(Shown("Canvas/ClassicMenu"));
        EXPECT_FALSE(Shown("Canvas/TournamentMenu"));
    }
}

TEST_F(ScreenFlow, TheFirstTouchSwapsTheMenuForTheMatchPanelWithScoreAndClock)
{
    Load("Arcade");
    EXPECT_FALSE(Shown("Canvas/GamePanel"));
    FirstTouch();
    EXPECT_TRUE(Shown("Canvas/GamePanel"));
    Frames(10);
    EXPECT_FALSE(Shown("Canvas/ClassicMenu")) << "closed by its animation";
    EXPECT_TRUE(Shown("Canvas/GamePanel/Classic"));
    EXPECT_FALSE(Shown("Canvas/GamePanel/Bullit"));
    EXPECT_FALSE(Shown("Canvas/GamePanel/Bonus"));

    const std::string board = "Canvas/GamePanel/Classic/";
    EXPECT_EQ(Label(board + "UserName"), "You");
    EXPECT_EQ(Label(board + "BotName"), "Bot");
    EXPECT_EQ(Label(board + "UserScore"), "-") << "the scene's text until the first goal";
    EXPECT_EQ(Label(board + "Timer"), ":60");
    Game::Instance()->ActiveMatch()->AddBotScore();
    // One goal fills in both digits, and does so at once: no frame runs between the goal and this
    // check.
    EXPECT_EQ(Label(board + "UserScore"), "0");
    EXPECT_EQ(Label(board + "BotScore"), "1");
    Frames(150);
    EXPECT_EQ(Label(board + "Timer"), ":57");
}

TEST_F(ScreenFlow, ArcadeResultsOpenTheirPanelWithTheHeaderAndTheLevelsCoins)
{
    const struct {
        int user, bot;
        const char* panel;
        const char* header;  // the win panel's
        const char* coins;
    } cases[] = {
        {2, 2, "ClassicWin", "DRAW!", "25"},
        {3, 1, "ClassicWin", "YOU WIN!", "50"},
        {0, 0, "ClassicWin", "DRAW!", "25"},
        {1, 3, "ClassicLose", nullptr, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + ":" + std::to_string(c.bot));
        // PlayToTheEnd stops as soon as Opened returns a name. With the previous case's panel
        // still counted, it would stop before this match had been played.
        ForgetThePast();
        Load("Arcade");
        FirstTouch();
        PlayToTheEnd(c.user, c.bot);
        EXPECT_EQ(Opened(), c.panel);
        const std::string panel = std::string("Canvas/") + c.panel;
        if (c.header) {
            EXPECT_EQ(Label(panel + "/Header"), c.header);
        }
        EXPECT_EQ(Label(panel + "/Coins"), c.coins);
        EXPECT_FALSE(Shown("Canvas/Joystick"));

        Frames(10);  // the panel takes input once open
        Click("NextButton");
        EXPECT_EQ(LoadedScenes().back(), "Arcade");
        // One load is this case's own and the other comes from the button.
        EXPECT_EQ(LoadedScenes().size(), 2u);
    }
}

TEST_F(ScreenFlow, ACoinPickedUpDuringPlayIsPartOfTheLevelsCoins)
{
    Load("Arcade");
    FirstTouch();
    Game::Instance()->SetCoinsPerLevel(4);
    PlayToTheEnd(3, 1);
    // 50 for the win and the 4 set above.
    EXPECT_EQ(Label("Canvas/ClassicWin/Coins"), "54");
}

// League 0 as bought: Slovakia, the user (Finland), Russia, Norway; then
// Czechia and Germany in the playoff. Six matches win it.
class TournamentResults : public HudWorld {
protected:
    // Saves a fresh league with the given number of matches already played, then loads the level
    // on it. The store and the Active flag are set before Load so that the level starts as a
    // tournament match. A failed assertion here only leaves this helper; the calling test goes on.
    void Enter(std::int32_t played)
    {
        Tournaments::TournamentInfo info = TournamentSamples::NewLeague0();
        info.SetUserMatchesPlayed(played);
        store.SetString(KeySave::tournament, info.ToJson());
        Tournament::Active = true;
        Load("Tournament");
        ASSERT_NE(Tournament::MatchInfo(), nullptr);
    }
};

TEST_F(TournamentResults, TheMenuAndTheBoardBelongToTheTournament)
{
    Enter(0);
    EXPECT_FALSE(Shown("Canvas/ClassicMenu"));
    EXPECT_TRUE(Shown("Canvas/TournamentMenu"));
    FirstTouch();
    EXPECT_EQ(Label("Canvas/GamePanel/Classic/UserName"), "Finland");
    EXPECT_EQ(Label("Canvas/GamePanel/Classic/BotName"), "Slovakia");
}

TEST_F(TournamentResults, EachResultPanelShowsTheMatchAndItsButtonLeadsOn)
{
    const struct {
        // Matches finished before this one: 5 makes it the sixth and last, so a win there
        // completes the league, while 4 makes it the first playoff match, where a loss ends the
        // tournament.
        std::int32_t played;
        int user, bot;
        const char* panel;
        // In the row for the final win, Simple/Team1 is expected to read "team1" and not Finland,
        // because that hidden part is not filled in.
        std::vector<std::pair<const char*, const char*>> labels;  // below the panel
        std::vector<const char*> hidden;
        const char* next;
    } cases[] = {
        {0, 2, 1, "TournamentWin", {{"Simple/Team1", "Finland"}, {"Simple/Team2", "Slovakia"}, {"Simple/Score", "2:1"}},
         {"Total"}, "Tournament"},
        {5, 1, 0, "TournamentWin", {{"Total/Team", "Finland"}, {"Simple/Team1", "team1"}}, {"Simple"}, "Arcade"},
        {4, 0, 1, "TournamentLose", {{"Team1", "Finland"}, {"Team2", "Czechia"}, {"Score", "0:1"}}, {}, "Arcade"},
        // A lost group match does not end the tournament.
        {0, 1, 4, "TournamentLose", {{"Team1", "Finland"}, {"Team2", "Slovakia"}, {"Score", "1:4"}}, {}, "Tournament"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.played) + " played, " + std::to_string(c.user) + ":" + std::to_string(c.bot));
        // Comes before Enter, so that the load made there is counted and the last case's panel is
        // not.
        ForgetThePast();
        Enter(c.played);
        FirstTouch();
        PlayToTheEnd(c.user, c.bot);
        EXPECT_EQ(Opened(), c.panel);
        const std::string panel = std::string("Canvas/") + c.panel + "/";
        for (const auto& [path, text] : c.labels)
            EXPECT_EQ(Label(panel + path), text) << path;
        // These paths must still exist under the panel, since Find throws for a missing object.
        for (const char* path : c.hidden)
            EXPECT_FALSE(Shown(panel + path)) << path;

        Frames(10);
        Click("NextButton");
        EXPECT_EQ(LoadedScenes().back(), c.next);
    }
}

} // namespace
