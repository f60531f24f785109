// One timed match played headless by the autopilot, as fast as the machine
// allows, beside Bullet stepping the same rink on its own for a minute; and
// the autopilot's record against the weakest and the strongest bot over 50
// seeds, with how true its shots flew to the pull it let go with.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include "AllocationCounter.h"
#include "BareBulletReplay.h"
#include "BareBulletRink.h"
#include "MatchRecording.h"
#include "ShotAimWatch.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Report.h"
#include "app/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of this thread: what the match costs whatever else the machine runs.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Outcome {
    int user = 0, bot = 0;
    bool finished = false;
    double seconds = 0.0;              // real time, loading and the report included
    double cpuSeconds = 0.0;           // processor time of the same
    std::uint64_t allocations = 0;     // from the end of the first second to the frame of the final whistle
    std::uint64_t whistleAllocations = 0;  // in that frame: the settlement, the result panel, analytics sent
    std::int64_t steps = 0;            // physics steps in that time
    std::int64_t frames = 0;
    double frameSeconds = 0.0;         // real time in the frames, from the first to the last
    double simulatedSeconds = 0.0;     // game time at the end
};

// A timed level from a fresh data folder with the bot of the given level,
// written up in a report at the end as a headless run asked for one would be
// (so the journal keeps every entry).
// A recording, when given, takes down the match's physics.
Outcome PlayLevel(const std::string& scene, std::uint32_t seed, int savedLevel, ShotAimWatch* aim = nullptr,
                  MatchRecording* recording = nullptr)
{
    const TempFolder data;
    CommandLine line;
    line.headless = true;
    line.autoplay = true;
    line.scene = scene;
    line.seed = seed;
    line.dataDir = data.Path().string();
    line.assetsDir = HOCKEY_SOURCE_ASSETS;
    line.reportFile = (data.Path() / "report.json").string();
    Outcome outcome;
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    {
        GameSession session(line, "hockey");
        platform::Engine& engine = session.Engine();
        engine.Store().SetInt("level", savedLevel);
        if (recording)
            engine.Physics()->Observe(recording);
        session.LoadFirstScene();
        auto seen = engine.Journal().Entries().end();
        bool counting = false;
        std::uint64_t allocationsFrom = 0;
        std::int64_t stepsFrom = 0, framesFrom = 0;
        while (!outcome.finished && engine.Clock().UnscaledTime() < 62.0) {
            if (!counting && engine.Clock().UnscaledTime() >= 1.0) {
                counting = true;
                allocationsFrom = AllocationCounter::Count();
                stepsFrom = engine.Clock().PhysicsStepCount();
                framesFrom = engine.Clock().FrameCount();
            }
            const std::uint64_t allocationsBefore = AllocationCounter::Count();
            const std::int64_t stepsBefore = engine.Clock().PhysicsStepCount();
            const std::int64_t framesBefore = engine.Clock().FrameCount();
            const auto frameStart = Clock::now();
            engine.Frame();
            outcome.frameSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (aim)
                aim->AfterFrame();
            for (const auto end = engine.Journal().Entries().end(); seen != end; ++seen)
                if ((*seen).type == "match_finished") {
                    outcome.finished = true;
                    outcome.user = static_cast<int>((*seen).Int("user"));
                    outcome.bot = static_cast<int>((*seen).Int("bot"));
                }
            if (outcome.finished && counting) {
                outcome.allocations = allocationsBefore - allocationsFrom;
                outcome.whistleAllocations = AllocationCounter::Count() - allocationsBefore;
                outcome.steps = stepsBefore - stepsFrom;
                outcome.frames = framesBefore - framesFrom;
            }
        }
        outcome.simulatedSeconds = engine.Clock().GameTime();
        Report::Write(engine, session.Seed(), line.reportFile);
        engine.Physics()->Observe(nullptr);
    }
    outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    outcome.cpuSeconds = CpuSeconds() - cpuStart;
    return outcome;
}

double Largest(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The match of that seed played again with its physics taken down, and the
// real time of bare Bullet replaying it, per simulated second.
double ReplaySecondsPerSimulated(const std::string& scene, std::uint32_t seed)
{
    MatchRecording recording;
    PlayLevel(scene, seed, 0, nullptr, &recording);
    BareBulletReplay replay(recording);
    const auto a = Clock::now();
    benchmark::DoNotOptimize(replay.Play());
    return std::chrono::duration<double>(Clock::now() - a).count() / recording.SimulatedSeconds();
}

// Each iteration plays a whole match, then lets bare Bullet step its rink for
// a minute (crowded: with defenders and coin triggers), then replays the
// match's physics on bare Bullet; the counters are medians over the
// iterations, so run it with five (the allocations also as the largest of
// them: one match that allocates shows). The ratios to the bare minute are in
// real time and in processor time (the fairer one on a busy machine);
// bare_replay_ratio is the match's frames over that replay, per simulated second.
void MatchAutoplay(benchmark::State& state, const char* scene, bool crowded)
{
    // Each match's fresh store syncs to memory where the machine has it: the
    // disk's flush latency is not the game's cost (seven syncs make up half
    // of a match's real time on a busy disk). TMPDIR set by hand wins.
    if (std::filesystem::is_directory("/dev/shm"))
        setenv("TMPDIR", "/dev/shm", 0);
    std::uint32_t seed = 1;
    std::vector<double> match, bare, ratio, cpuRatio, perStep, perFrame, whistle, replayRatio;
    for (auto _ : state) {
        const std::uint32_t matchSeed = seed++;
        const Outcome outcome = PlayLevel(scene, matchSeed, 0);
        replayRatio.push_back(outcome.frameSeconds / outcome.simulatedSeconds /
                              ReplaySecondsPerSimulated(scene, matchSeed));
        if (!outcome.finished)
            state.SkipWithError("the match did not finish in 62 s");
        BareBulletRink rink(crowded);
        const auto a = Clock::now();
        const double cpuA = CpuSeconds();
        benchmark::DoNotOptimize(rink.Minute());
        const double minute = std::chrono::duration<double>(Clock::now() - a).count();
        const double cpuMinute = CpuSeconds() - cpuA;
        cpuRatio.push_back(outcome.cpuSeconds / cpuMinute);
        match.push_back(outcome.seconds * 1e3);
        bare.push_back(minute * 1e3);
        ratio.push_back(outcome.seconds / minute);
        perStep.push_back(static_cast<double>(outcome.allocations) / static_cast<double>(std::max<std::int64_t>(1, outcome.steps)));
        perFrame.push_back(static_cast<double>(outcome.allocations) / static_cast<double>(std::max<std::int64_t>(1, outcome.frames)));
        whistle.push_back(static_cast<double>(outcome.whistleAllocations));
    }
    state.counters["match_ms"] = Median(match);
    state.counters["bare_bullet_ms"] = Median(bare);
    state.counters["ratio_to_bare"] = Median(ratio);
    state.counters["cpu_ratio_to_bare"] = Median(cpuRatio);
    state.counters["ratio_to_60s"] = Median(match) / 60e3;
    state.counters["bare_replay_ratio"] = Median(replayRatio);
    state.counters["allocs_per_step"] = Median(perStep);
    state.counters["allocs_per_frame"] = Median(perFrame);
    state.counters["allocs_per_step_max"] = Largest(perStep);
    state.counters["allocs_per_frame_max"] = Largest(perFrame);
    state.counters["allocs_at_whistle"] = Median(whistle);
}
BENCHMARK_CAPTURE(MatchAutoplay, ClassicLevel, "ClassicLevel", false)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAutoplay, HalfbacksLevel, "HalfbacksLevel", true)->Iterations(5)->Unit(benchmark::kMillisecond);

// The bare rink alone, for counting its instructions by hand:
//   valgrind --tool=callgrind --toggle-collect='BareBulletRink::Minute()' hockey_bench --benchmark_filter=BareBulletMinute
void BareBulletMinute(benchmark::State& state, bool crowded)
{
    for (auto _ : state) {
        state.PauseTiming();
        BareBulletRink rink(crowded);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rink.Minute());
    }
}
BENCHMARK_CAPTURE(BareBulletMinute, Rink, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareBulletMinute, Crowded, true)->Unit(benchmark::kMillisecond);

// A match of seed 1 replayed on bare Bullet, for counting its instructions by hand
// beside `hockey --headless --autoplay --seed 1` of the same level:
//   valgrind --tool=callgrind --toggle-collect='BareBulletReplay::Play()' hockey_bench --benchmark_filter=BareReplay/Classic
void BareReplay(benchmark::State& state, const char* scene)
{
    MatchRecording recording;
    PlayLevel(scene, 1, 0, nullptr, &recording);
    for (auto _ : state) {
        state.PauseTiming();
        BareBulletReplay replay(recording);
        state.ResumeTiming();
        benchmark::DoNotOptimize(replay.Play());
    }
    state.counters["steps"] = static_cast<double>(recording.Steps().size());
    state.counters["simulated_s"] = recording.SimulatedSeconds();
    state.counters["entries"] = static_cast<double>(recording.Count(MatchRecording::Change::What::Enter));
    state.counters["moves"] = static_cast<double>(recording.Count(MatchRecording::Change::What::Pose));
    state.counters["velocities"] = static_cast<double>(recording.Count(MatchRecording::Change::What::Velocity));
    state.counters["forces"] = static_cast<double>(recording.Count(MatchRecording::Change::What::Force));
}
BENCHMARK_CAPTURE(BareReplay, ClassicLevel, "ClassicLevel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareReplay, HalfbacksLevel, "HalfbacksLevel")->Unit(benchmark::kMillisecond);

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
