#include "scenarios/LevelAssets.h"
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// The classic level with the bot on the puck from the start and its
// controller switched off, so it carries the puck without ever shooting;
// the user's player stands aside. The finish makes the bot drop the puck.
TEST_F(Scenario, BotCarryingThePuckAtTheFinishDropsIt)
{
    nlohmann::json level = scenario::GameScene("ClassicLevel");
    scenario::Root(level, "UserPlayer")["position"] = {-5, 0.95, -9};
    nlohmann::json& bot = scenario::Root(level, "BotPlayer");
    bot["position"] = {0, 0.95, 0.55};  // facing -z, the puck at its stick
    for (auto& component : bot["components"])
        if (component["type"] == "BotPlayerControl")
            component["enabled"] = false;
    const std::string assets = scenario::WriteAssets(folder.Path() / "assets", {{"Level", level}});
    const std::string script = Write("tap.json", R"({ "events": [
        { "t": 0.5, "type": "down", "x": 270, "y": 480 },
        { "t": 0.55, "type": "up", "x": 270, "y": 480 } ] })");
    const auto run = Play("--assets " + assets + " --seconds 62 --input " + script);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto owned = run.Events("puck_owned");
    const auto lost = run.Events("puck_lost");
    const auto finished = run.Events("match_finished");
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]["side"], "bot");
    EXPECT_EQ(owned[0]["frame"], 1);
    ASSERT_EQ(lost.size(), 1u) << "carried all match, dropped at its end";
    EXPECT_EQ(lost[0]["side"], "bot");
    EXPECT_EQ(lost[0]["frame"], finished[0]["frame"]);
}

} // namespace
