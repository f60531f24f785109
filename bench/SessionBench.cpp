// What keeping sessions and goals costs a frame: the recorder's line per
// frame, written and flushed, and the goal replay's poses of 32 bodies into
// its ring, which must make no allocation.
#include <filesystem>
#include <benchmark/benchmark.h>
#include "AllocationCounter.h"
#include "app/SessionRecorder.h"
#include "app/TempFolder.h"
#include "camera/PoseRing.h"
#include "platform/engine/Engine.h"

namespace {

void SessionRecorderFrame(benchmark::State& state)
{
    const TempFolder dir;
    platform::Engine engine;
    SessionRecorder recorder(engine, dir.File("s.jsonl"), {});
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A pointer event on every fourth frame, about as often as a player's drag sends them.
        if (frames % 4 == 0)
            engine.Input().Queue({platform::PointerEvent::Type::Move, {270.5f, 300.25f}});
        engine.Frame(0.016713);
        ++frames;
    }
    state.counters["bytes_per_frame"] =
        static_cast<double>(std::filesystem::file_size(dir.File("s.jsonl"))) / static_cast<double>(frames);
}
BENCHMARK(SessionRecorderFrame);

// The engine's own empty frame, for comparison.
void EmptyFrame(benchmark::State& state)
{
    platform::Engine engine;
    for (auto _ : state)
        engine.Frame(0.016713);
}
BENCHMARK(EmptyFrame);

void PoseRingFrame(benchmark::State& state)
{
    constexpr std::size_t kBodies = 32;
    PoseRing ring;
    ring.Allocate(kBodies, 360);
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        PoseRing::Pose* poses = ring.Push({0.016f, 1, 2});
        for (std::size_t i = 0; i < kBodies; ++i)
            poses[i] = {platform::Vector3(static_cast<float>(i)), platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), true};
        benchmark::DoNotOptimize(poses);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
}
BENCHMARK(PoseRingFrame);

} // namespace
