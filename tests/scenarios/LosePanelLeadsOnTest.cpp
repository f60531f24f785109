#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Scenario;
using scenario::ScreenReport;

// A player who only taps to start loses the classic level to the bot; the
// lose panel says what its one button does, and the button goes on to the
// next level rather than playing this one again.
TEST_F(Scenario, TheLosePanelSaysItLeadsOnAndItsButtonGoesToTheNextLevel)
{
    const std::string script = Write("idle.json", R"({ "prefs": { "level": 1 }, "events": [
        { "t": 0.5, "type": "down", "x": 270, "y": 300 }, { "t": 0.55, "type": "up", "x": 270, "y": 300 },
        { "t": 62, "type": "click", "button": "NextButton" } ] })");
    const auto shown = Play("--scene ClassicLevel --seconds 61.5 --input " + script);
    ASSERT_EQ(shown.status, 0) << shown.output;
    const auto finished = shown.Events("match_finished");
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_LT(finished[0]["user"], finished[0]["bot"]);
    const ScreenReport screen{shown.report["screen"]};
    const std::string card = "Screens/Canvas/ClassicLose/Card";
    ASSERT_TRUE(screen.Shows(card)) << shown.report["screen"].dump();
    EXPECT_EQ(*screen.Text(card + "/Header"), "YOU LOSE");
    EXPECT_EQ(*screen.Text(card + "/Cheer"), "NEXT LEVEL AHEAD!");
    EXPECT_EQ(*screen.Text(card + "/Cheer/Face"), "NEXT LEVEL AHEAD!");
    EXPECT_EQ(*screen.Text(card + "/NextButton/Label"), "NEXT");
    for (const auto& t : shown.report["screen"]["texts"])
        EXPECT_EQ(t["text"].get<std::string>().find("AGAIN"), std::string::npos) << t["object"];

    const auto next = Play("--scene ClassicLevel --seconds 62.5 --input " + script);
    ASSERT_EQ(next.status, 0) << next.output;
    const auto loaded = next.Events("scene_loaded");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]["name"], "GoalkeeperLevel");
    EXPECT_EQ(next.report["prefs"]["level"], 2);
}

} // namespace
