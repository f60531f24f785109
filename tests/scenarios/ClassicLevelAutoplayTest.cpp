#include <algorithm>
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// The classic level with the autopilot, from a fresh data folder.
TEST_F(Scenario, ClassicLevelPlayedByTheAutopilotSettlesOnce)
{
    for (const char* seed : {"1", "4"}) {
        SCOPED_TRACE(seed);
        const auto run = Play(std::string("--scene ClassicLevel --autoplay --seconds 62 --seed ") + seed).FirstScene();
        ASSERT_EQ(run.status, 0) << run.output;

        // The first press starts the match and the first aim in the same frame.
        const auto started = run.Events("match_started");
        ASSERT_EQ(started.size(), 1u);
        const auto scales = run.Events("time_scale");
        ASSERT_FALSE(scales.empty());
        EXPECT_EQ(scales[0]["frame"], started[0]["frame"]);
        bool aimed = false;
        for (const auto& s : scales)
            aimed = aimed || (s["frame"] == started[0]["frame"] && s["value"] == 0.2);
        EXPECT_TRUE(aimed);

        // Sixty real seconds, however much of it ran slowed.
        const auto finished = run.Events("match_finished");
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_NEAR(finished[0]["t"].get<double>() - started[0]["t"].get<double>(), 60.0, 1.0 / 60 + 1e-9);
        EXPECT_LT(finished[0]["game_time"].get<double>() - started[0]["game_time"].get<double>(), 59.0)
            << "aiming slowed the game clock meanwhile";
        const int user = finished[0]["user"], bot = finished[0]["bot"];
        const auto scores = run.Events("score");
        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.back()["user"], user);
        EXPECT_EQ(scores.back()["bot"], bot);

        const int reward = user > bot ? 50 : user == bot ? 25 : 10;
        EXPECT_EQ(run.report["prefs"]["level"], 1);
        EXPECT_EQ(run.report["prefs"]["coins"], reward);
        const auto coins = run.Events("coins");
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0]["amount"], reward);
        EXPECT_EQ(coins[0]["source"], "reward");

        const auto& analytics = run.report["analytics"];
        // A next level may have begun after the result panel's button.
        ASSERT_GE(analytics.size(), 2u);
        for (std::size_t i = 2; i < analytics.size(); ++i)
            EXPECT_EQ(analytics[i]["params"]["level_number"], 2) << analytics[i].dump();
        EXPECT_EQ(analytics[0].dump(), R"({"event":"level_start","params":{"level_number":1,"level_type":"arcade"}})");
        EXPECT_EQ(analytics[1]["event"], "level_finish");
        EXPECT_EQ(analytics[1]["params"]["result"], user < bot ? "lose" : "win");
        const auto& log = run.report["log"];
        EXPECT_NE(std::find(log.begin(), log.end(), std::to_string(user) + " // " + std::to_string(bot)), log.end());

        // The result panel, 0.2 s of game time after the finish (to the frame).
        const char* panel = user < bot ? "ClassicLose" : "ClassicWin";
        const nlohmann::ordered_json* opened = nullptr;
        for (const auto& e : run.report["events"])
            if (e["type"] == "panel_opened" && e["name"] == panel)
                opened = &e;
        ASSERT_NE(opened, nullptr) << panel;
        EXPECT_NEAR((*opened)["game_time"].get<double>() - finished[0]["game_time"].get<double>(), 0.2, 1.0 / 60 + 1e-6);
    }
}

// The one-line summary speaks of the last level settled, though the autopilot
// has gone on into the next one.
TEST_F(Scenario, AutoplaySummaryNamesTheLastSettledLevel)
{
    const auto run = Play("--autoplay --seconds 75");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string level, result;
    for (const auto& a : run.report["analytics"])
        if (a["event"] == "level_finish") {
            level = a["params"]["level_number"].dump();
            result = a["params"]["result"];
        }
    const auto finished = run.Events("match_finished");
    ASSERT_FALSE(finished.empty());
    ASSERT_GE(run.Events("scene_loaded").size(), 4u) << "the run should have gone on past two levels";
    const std::string line = "autoplay: level " + level + ", score " + finished.back()["user"].dump() + ":" +
                             finished.back()["bot"].dump() + ", " + result + ", coins " +
                             run.report["prefs"]["coins"].dump();
    EXPECT_NE(run.output.find(line), std::string::npos) << "expected " << line << " in " << run.output;
}

} // namespace
