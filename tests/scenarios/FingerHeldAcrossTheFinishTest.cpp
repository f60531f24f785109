#include "scenarios/LevelAssets.h"
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// The classic level with the user's player on the puck from the start and
// the bot standing aside without its controller, so that only the finger
// plays: pressed at the first touch, dragged back toward the goal, and held
// down until after the clock has run out.
TEST_F(Scenario, FingerHeldAcrossTheFinishEndsTheTouchThereAndThen)
{
    nlohmann::json level = scenario::GameScene("ClassicLevel");
    scenario::Root(level, "UserPlayer")["position"] = {0, 0.95, -0.55};
    nlohmann::json& bot = scenario::Root(level, "BotPlayer");
    bot["position"] = {-5, 0.95, -9};
    auto& components = bot["components"];
    for (auto it = components.begin(); it != components.end(); ++it)
        if ((*it)["type"] == "BotPlayerControl") {
            components.erase(it);
            break;
        }
    const std::string assets = scenario::WriteAssets(folder.Path() / "assets", {{"Level", level}});
    const std::string script = Write("held.json", R"({ "events": [
        { "t": 0.5, "type": "down", "x": 270, "y": 480 },
        { "t": 0.6, "type": "move", "x": 270, "y": 330 },
        { "t": 62.0, "type": "up", "x": 270, "y": 330 } ] })");
    const auto run = Play("--assets " + assets + " --seconds 64 --input " + script);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto owned = run.Events("puck_owned");
    const auto finished = run.Events("match_finished");
    ASSERT_EQ(finished.size(), 1u);
    const auto finish = finished[0]["frame"];
    // Carried from the first step; taken again only once the goal has put it back.
    ASSERT_FALSE(owned.empty());
    EXPECT_EQ(owned[0]["side"], "user");
    EXPECT_EQ(owned[0]["frame"], 1);
    for (std::size_t i = 1; i < owned.size(); ++i)
        EXPECT_GT(owned[i]["frame"].get<int>(), finish.get<int>());

    // The finish hides the joystick, which ends the touch in that frame:
    // normal speed at once, and the carried puck shot along the pull.
    const auto lost = run.Events("puck_lost");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0]["side"], "user");
    EXPECT_EQ(lost[0]["frame"], finish);
    const auto scales = run.Events("time_scale");
    ASSERT_FALSE(scales.empty());
    EXPECT_EQ(scales.back()["frame"], finish);
    EXPECT_EQ(scales.back()["value"], 1.0);
    for (const auto& s : scales)
        EXPECT_LE(s["frame"].get<int>(), finish.get<int>()) << "the real release changes nothing";

    // The shot goes in, too late to count.
    const auto goals = run.Events("puck_in_gates");
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0]["side"], "user");
    EXPECT_GT(goals[0]["frame"].get<int>(), finish.get<int>());
    EXPECT_TRUE(run.Events("score").empty());
    EXPECT_EQ(finished[0]["user"], 0);
    EXPECT_EQ(finished[0]["bot"], 0);
    EXPECT_EQ(run.report["prefs"]["coins"], 25) << "settled as the 0:0 draw it was";

    // Nothing at all happens in the frame of the real release.
    const int release = 62 * 60;
    for (const auto& e : run.report["events"])
        EXPECT_NE(e["frame"].get<int>(), release) << e.dump();
}

} // namespace
