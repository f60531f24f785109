#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Scenario;
using scenario::ScreenReport;

// A moment after the first touch: the score board of you against the bot
// shows in a timed level, while the tutorial and the bonus level, which have
// no bot, show no bot's side; the bonus level keeps its clock.
TEST_F(Scenario, TheScoreBoardShowsOnlyWhereThereIsABotToScoreAgainst)
{
    const struct {
        const char* scene;
        bool board;
        const char* clock;
    } cases[] = {{"ClassicLevel", true, "Screens/Canvas/GamePanel/MatchInfo/Classic/Clock/Time"},
                 {"TutorialLevel", false, nullptr},
                 {"BonusLevel", false, "Screens/Canvas/GamePanel/MatchInfo/CoinsMultiplier/Clock/Time"}};
    const std::string script = Write("tap.json", R"({ "events": [
        { "t": 0.5, "type": "down", "x": 270, "y": 300 }, { "t": 0.55, "type": "up", "x": 270, "y": 300 } ] })");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto run = Play(std::string("--scene ") + c.scene + " --seconds 1.5 --input " + script);
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_EQ(run.Events("match_started").size(), 1u);
        const ScreenReport screen{run.report["screen"]};
        const char* board = "Screens/Canvas/GamePanel/MatchInfo/Classic/ScoreBoard";
        EXPECT_EQ(screen.Shows(board), c.board) << run.report["screen"].dump();
        if (c.board) {
            EXPECT_EQ(*screen.Text(std::string(board) + "/UserName"), "You");
            EXPECT_EQ(*screen.Text(std::string(board) + "/BotName"), "Bot");
        }
        for (const auto& t : run.report["screen"]["texts"])
            EXPECT_TRUE(c.board || t["text"] != "Bot") << t["object"];
        if (c.clock) {
            EXPECT_TRUE(screen.Shows(c.clock));
        }
    }
}

} // namespace
