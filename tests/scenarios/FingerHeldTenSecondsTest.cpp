#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// Time runs at 0.2 while the finger is down, but the classic clock is real time.
TEST_F(Scenario, FingerHeldTenSecondsStillCostsTheClockTenSeconds)
{
    const std::string script = Write("hold.json", R"({ "events": [
        { "t": 0.5, "type": "down", "x": 270, "y": 480 },
        { "t": 0.6, "type": "up", "x": 270, "y": 480 },
        { "t": 5.0, "type": "down", "x": 270, "y": 480 },
        { "t": 5.1, "type": "move", "x": 300, "y": 470 },
        { "t": 15.0, "type": "up", "x": 300, "y": 470 } ] })");
    const auto run = Play("--scene ClassicLevel --seconds 62 --input " + script);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto started = run.Events("match_started");
    const auto finished = run.Events("match_finished");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(finished[0]["t"].get<double>() - started[0]["t"].get<double>(), 60.0, 1.0 / 60 + 1e-9);
    // Ten real seconds at 0.2 were two of game time.
    EXPECT_NEAR(finished[0]["game_time"].get<double>() - started[0]["game_time"].get<double>(), 60.0 - 8.0 - 0.08, 0.05);
}

} // namespace
