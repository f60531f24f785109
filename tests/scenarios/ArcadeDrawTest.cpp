#include "scenarios/AssetsCopy.h"
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::AssetsCopy;
using scenario::Scenario;
using scenario::ScreenReport;

// A draw is no loss: with the bot standing aside and the user only tapping
// to start, the arcade match ends 0:0 and the win panel says so.
TEST_F(Scenario, AGoallessArcadeDrawOpensTheWinPanelSayingDraw)
{
    AssetsCopy assets(folder.Path(), {"Loader", "ClassicLevel", "Tournament"});
    assets.StillBotAside("ClassicLevel");
    const std::string script = Write("tap.json", R"({ "prefs": { "level": 2, "coins": 40 }, "events": [
        { "t": 0.5, "type": "down", "x": 270, "y": 480 },
        { "t": 0.6, "type": "up", "x": 270, "y": 480 } ] })");
    const auto run = Play(assets.Arg() + " --scene ClassicLevel --seconds 61.5 --input " + script);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto finished = run.Events("match_finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["user"], 0);
    EXPECT_EQ(finished[0]["bot"], 0);
    bool winOpened = false;
    for (const auto& panel : run.Events("panel_opened")) {
        EXPECT_NE(panel["name"], "ClassicLose");
        winOpened |= panel["name"] == "ClassicWin";
    }
    EXPECT_TRUE(winOpened);

    const ScreenReport screen{run.report["screen"]};
    const auto* header = screen.Text("Screens/Canvas/ClassicWin/Card/Header");
    ASSERT_NE(header, nullptr) << run.report["screen"].dump();
    EXPECT_EQ(*header, "DRAW!");
    // The draw's reward, 25, on the panel and in the balance.
    EXPECT_EQ(*screen.Text("Screens/Canvas/ClassicWin/Card/Reward/Amount"), "25");
    EXPECT_EQ(run.report["prefs"]["coins"], 65);
    EXPECT_TRUE(screen.HasButton("Screens/Canvas/ClassicWin/Card/NextButton"));
}

} // namespace
