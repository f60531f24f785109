// How the time to load a scene grows with its size: many components on one
// object (static box colliders, or a rigid body made of box colliders),
// objects nested one inside the other, and many objects side by side. Each
// iteration loads the scene from its file in place of the copy before it, as
// a level restart does. The loader takes up to 100 components on an object,
// 100 levels and 5,000 objects; a bigger scene is timed up to its refusal and
// labelled so.
#include <filesystem>
#include <fstream>
#include <string>
#include <benchmark/benchmark.h>
#include "app/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"

namespace {

// count components in all, the body's included.
std::string ManyColliders(long count, bool body)
{
    std::string text = R"({"objects": [{"name": "Crowd", "components": [)";
    if (body)
        text += R"({"type": "Rigidbody", "_isKinematic": true},)";
    for (long i = body ? 1 : 0; i < count; ++i)
        text += R"({"type": "BoxCollider", "_center": [)" + std::to_string(i % 100) + ", 0, " +
                std::to_string(i / 100) + "]},";
    text.back() = ']';
    return text + "}]}";
}

// count objects in a grid, each with a collider of its own.
std::string SideBySide(long count)
{
    std::string text = R"({"objects": [)";
    for (long i = 0; i < count; ++i)
        text += R"({"name": "S", "position": [)" + std::to_string(i % 100 * 2) + ", 0, " +
                std::to_string(i / 100 * 2) + R"(], "components": [{"type": "BoxCollider"}]},)";
    text.back() = ']';
    return text + "}";
}

// depth levels, the leaf's included.
std::string Nested(long depth)
{
    std::string text = R"({"objects": [)";
    for (long i = 1; i < depth; ++i)
        text += R"({"name": "D", "position": [0, 0.5, 0], "children": [)";
    text += R"({"name": "Leaf"})";
    for (long i = 1; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

void LoadFromFile(benchmark::State& state, const std::string& scene)
{
    const TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "scenes");
    std::ofstream(assets.Path() / "scenes" / "build.json") << R"({"scenes": ["Big"]})";
    std::ofstream(assets.Path() / "scenes" / "Big.json") << scene;
    platform::EngineSettings settings;
    settings.assetsDir = assets.Path().string();
    platform::Engine engine(settings);
    for (auto _ : state) {
        try {
            engine.Scenes().LoadNow("Big");
        } catch (const platform::LoadError& e) {
            // The reason without the file and the long object path before it.
            const std::string what = e.what();
            state.SetLabel("refused: " + what.substr(what.rfind(": ") + 2));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LoadStaticColliders(benchmark::State& state) { LoadFromFile(state, ManyColliders(state.range(0), false)); }
void LoadBodyColliders(benchmark::State& state) { LoadFromFile(state, ManyColliders(state.range(0), true)); }
void LoadNested(benchmark::State& state) { LoadFromFile(state, Nested(state.range(0))); }
void LoadSideBySide(benchmark::State& state) { LoadFromFile(state, SideBySide(state.range(0))); }

BENCHMARK(LoadStaticColliders)->Arg(25)->Arg(100)->Arg(250)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadBodyColliders)->Arg(25)->Arg(100)->Arg(250)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadNested)->Arg(25)->Arg(100)->Arg(250)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Up to the 5,000 objects a scene may hold.
BENCHMARK(LoadSideBySide)->Arg(250)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
