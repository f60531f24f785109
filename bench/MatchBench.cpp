// One timed match played headless by the autopilot, as fast as the machine
// allows, and the autopilot's record against the weakest and the strongest
// bot over 50 seeds, with how true its shots flew to the pull it let go with.
#include <chrono>
#include <string>
#include <benchmark/benchmark.h>
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"
#include "ShotAimWatch.h"

namespace {

struct Outcome {
    int user = 0, bot = 0;
    bool finished = false;
};

// A timed level from a fresh data folder with the bot of the given level.
Outcome PlayLevel(const std::string& scene, std::uint32_t seed, int savedLevel, ShotAimWatch* aim = nullptr)
{
    const TempFolder data;
    CommandLine line;
    line.headless = true;
    line.autoplay = true;
    line.scene = scene;
    line.seed = seed;
    line.dataDir = data.Path().string();
    line.assetsDir = HOCKEY_SOURCE_ASSETS;
    Outcome outcome;
    {
        GameSession session(line, "hockey");
        platform::Engine& engine = session.Engine();
        engine.Store().SetInt("level", savedLevel);
        session.LoadFirstScene();
        std::size_t seen = 0;
        while (!outcome.finished && engine.Clock().UnscaledTime() < 62.0) {
            engine.Frame();
            if (aim)
                aim->AfterFrame();
            const auto& entries = engine.Journal().Entries();
            for (; seen < entries.size(); ++seen)
                if (entries[seen].type == "match_finished") {
                    outcome.finished = true;
                    outcome.user = entries[seen].fields["user"];
                    outcome.bot = entries[seen].fields["bot"];
                }
        }
    }
    return outcome;
}

// The plain rink, and the rink with two halfbacks and a push zone.
void MatchAutoplay(benchmark::State& state, const char* scene)
{
    std::uint32_t seed = 1;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Outcome outcome = PlayLevel(scene, seed++, 0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!outcome.finished)
            state.SkipWithError("the match did not finish in 62 s");
    }
    // Real time per match over the 60 s it plays.
    state.counters["ratio_to_60s"] = seconds / static_cast<double>(state.iterations()) / 60.0;
}
BENCHMARK_CAPTURE(MatchAutoplay, ClassicLevel, "ClassicLevel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAutoplay, HalfbacksLevel, "HalfbacksLevel")->Unit(benchmark::kMillisecond);

// Arg: the saved level; 0 gives bot level 0, 59 gives bot level 19.
void AutopilotRecord(benchmark::State& state)
{
    int wins = 0, draws = 0, losses = 0;
    ShotAimWatch aim;
    for (auto _ : state) {
        wins = draws = losses = 0;
        for (std::uint32_t seed = 1; seed <= 50; ++seed) {
            const Outcome o = PlayLevel("ClassicLevel", seed, static_cast<int>(state.range(0)), &aim);
            (o.user > o.bot ? wins : o.user == o.bot ? draws : losses) += 1;
        }
    }
    state.counters["wins"] = wins;
    state.counters["draws"] = draws;
    state.counters["losses"] = losses;
    state.counters["shots"] = aim.Shots();
    // Degrees between the pull at the release and the puck's flight.
    state.counters["aim_error_mean"] = aim.MeanDegrees();
    state.counters["aim_error_max"] = aim.LargestDegrees();
}
BENCHMARK(AutopilotRecord)->Arg(0)->Arg(59)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
