// Path lookups: what every mover pays each step. A lookup walks the pieces
// from the start and allocates nothing; the "allocations" counter shows it.
#include <benchmark/benchmark.h>

#include <cmath>
#include "AllocationCounter.h"
#include "path/RadialWaypath.h"
#include "path/TangentialWaypath.h"
#include "path/Waypoint.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace {

// A lap around a rink of 20 x 40 with rounded corners.
Quill::Path::Waypath& Lap(platform::Engine& engine)
{
    platform::Scene& scene = engine.ActiveScene();
    platform::SceneObject& path = scene.CreateObject("Lap");
    auto& waypath = path.AddComponent<Quill::Path::TangentialWaypath>();
    const platform::Vector3 corners[] = {{-10, 0, -20}, {-10, 0, 20}, {10, 0, 20}, {10, 0, -20}, {-10, 0, -20}};
    for (const platform::Vector3& corner : corners) {
        platform::SceneObject& marker = scene.CreateObject("Marker", &path.Transform());
        marker.Transform().SetPosition(corner);
        marker.AddComponent<Quill::Path::Waypoint>();
    }
    scene.Create(path);
    return waypath;
}

Quill::Path::Waypath& Arc(platform::Engine& engine)
{
    platform::SceneObject& gates = engine.ActiveScene().CreateObject("Gates");
    auto& waypath = gates.AddComponent<Quill::Path::RadialWaypath>();
    engine.ActiveScene().Create(gates);
    return waypath;
}

// Position then direction at one distance, as a mover asks, over the whole path.
void Lookup(benchmark::State& state, Quill::Path::Waypath& path)
{
    const float total = path.TotalDistance();
    float distance = 0.0f;
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetPosition(distance));
        benchmark::DoNotOptimize(path.GetDirection(distance));
        distance = std::fmod(distance + 0.37f, total);
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void TangentialLookup(benchmark::State& state)
{
    platform::Engine engine;
    Lookup(state, Lap(engine));
}
BENCHMARK(TangentialLookup);

void RadialLookup(benchmark::State& state)
{
    platform::Engine engine;
    Lookup(state, Arc(engine));
}
BENCHMARK(RadialLookup);

} // namespace
