#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// A player taps to start and presses again at once: the press aims, in
// whichever frame of the menu's 0.2 s slide away it comes. From level two the
// menu's tournament button slides up through the rink's middle (y 105-215 at
// rest, 160 higher at the end), where the finger lands.
TEST_F(Scenario, APressWhileTheMenuSlidesAwayAims)
{
    for (int frames = 1; frames <= 14; ++frames) {
        SCOPED_TRACE(frames);
        // Steps come at the first frame at or past their time: the tap in frame 30, the press `frames` later.
        const double press = (30 + frames - 0.5) / 60.0;
        const std::string script = Write("press.json", R"({ "prefs": { "level": 1 }, "events": [
            { "t": 0.49, "type": "down", "x": 270, "y": 320 },
            { "t": 0.49, "type": "up", "x": 270, "y": 320 },
            { "t": )" + std::to_string(press) + R"(, "type": "down", "x": 270, "y": 320 } ] })");
        const auto run = Play("--scene ClassicLevel --seconds 1 --input " + script);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto started = run.Events("match_started");
        ASSERT_EQ(started.size(), 1u) << run.reportText;
        const int pressed = started[0]["frame"].get<int>() + frames;
        bool aimed = false;
        for (const auto& e : run.Events("time_scale"))
            aimed = aimed || (e["frame"] == pressed && e["value"].get<double>() < 1.0);
        EXPECT_TRUE(aimed) << "the press in frame " << pressed << " did not slow time";
    }
}

} // namespace
