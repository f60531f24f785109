// The cost of the engine's frame loop without any game work, and of loading
// a level scene with its game components.
#include <benchmark/benchmark.h>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace {

// Gives each object a little work in both callbacks: a transform write on every frame and a
// counter on every physics step.
class Spinner : public platform::Component {
protected:
    void OnFrame() override { Transform().SetLocalRotation(Transform().LocalRotation() * platform::Euler(0, 1, 0)); }
    void OnPhysicsStep() override { ++steps_; }

private:
    int steps_ = 0;
};

void FrameWithObjects(benchmark::State& state)
{
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    for (int i = 0; i < state.range(0); ++i) {
        platform::SceneObject& o = scene.CreateObject("Spinner");
        o.AddComponent<Spinner>();
        scene.Create(o);
    }
    // Engine and objects are built once outside the timing, and the spinners keep turning from one
    // iteration to the next.
    for (auto _ : state)
        engine.Frame();
    // Counts one item per object and frame, so the rates for 10, 100 and 1,000 objects can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithObjects)->Arg(10)->Arg(100)->Arg(1000);

void LoadScene(benchmark::State& state)
{
    platform::EngineSettings settings;
    settings.assetsDir = HOCKEY_SOURCE_ASSETS;
    platform::Engine engine(settings);
    for (auto _ : state)
        engine.Scenes().LoadNow("ClassicLevel");
}
BENCHMARK(LoadScene);

} // namespace
