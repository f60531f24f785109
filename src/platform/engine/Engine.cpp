#include "platform/engine/Engine.h"

#include "platform/audio/SilentAudio.h"
#include "platform/core/PhysicsBackend.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/Scene.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/services/SeededRandom.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/TweenScheduler.h"
#include "platform/ui/PointerRouting.h"

namespace platform {
namespace {
Engine* current = nullptr;
}

Engine::Engine(const EngineSettings& settings)
    : EngineServices(*this, clock_, log_),
      log_(settings.logSinks),
      journal_(std::make_unique<platform::Journal>(clock_)),
      input_(std::make_unique<platform::Input>()),
      tweens_(std::make_unique<platform::TweenScheduler>()),
      store_(std::make_unique<PreferenceStore>(settings.storePath, log_)),
      random_(std::make_unique<SeededRandom>(settings.seed)),
      analytics_(std::make_unique<FileAnalytics>(settings.analyticsPath, log_)),
      fracture_(std::make_unique<MeshFracture>(settings.seed)),
      audio_(std::make_unique<SilentAudio>(log_)),
      scenes_(std::make_unique<platform::SceneManager>(*this)),
      previous_(current)
{
    current = this;
    SetInput(*input_);
    SetPhysics(std::make_unique<PhysicsWorld>());
    clock_.OnTimeScaleSet.Add([this](float scale) { journal_->Record("time_scale", {{"value", platform::Journal::Number(scale)}}); });
    scenes_->OnSceneLoaded.Add([this](Scene& scene) {
        journal_->Record("scene_loaded", {{"name", scene.Name()}, {"index", scene.BuildIndex()}});
    });
    if (!settings.assetsDir.empty())
        scenes_->SetAssetsDir(settings.assetsDir);
}

Engine::~Engine()
{
    // The scene's hooks still see this engine as current while it unloads.
    // One that fails then can no longer stop anything: it is logged.
    try {
        scenes_->Active().Unload();
    } catch (const std::exception& e) {
        log_.Error(std::string("while the last scene unloaded: ") + e.what());
    }
    current = previous_;
}

Engine* Engine::Current() { return current; }

Scene& Engine::ActiveScene() { return scenes_->Active(); }

void Engine::SetRandom(std::unique_ptr<platform::Random> random) { random_ = std::move(random); }
void Engine::SetAudio(std::unique_ptr<platform::AudioService> audio) { audio_ = std::move(audio); }
void Engine::SetPhysics(std::unique_ptr<PhysicsBackend> physics)
{
    physics_ = std::move(physics);
    SetPhysicsWorld(dynamic_cast<PhysicsWorld*>(physics_.get()));
}
void Engine::SetRenderer(std::unique_ptr<RenderBackend> renderer) { renderer_ = std::move(renderer); }

void Engine::Frame(double realSeconds)
{
    clock_.BeginFrame(realSeconds);
    audio_->Advance(clock_.UnscaledFrameTime());
    OnFrameStart.Raise();
    scenes_->InActiveScene([&] { ActiveSceneFrame(); });
    const bool sceneComing = scenes_->LoadPending();
    scenes_->PerformPendingLoad();

    OnBeforeRender.Raise();
    drawn_ = renderer_ && !sceneComing;
    if (drawn_)
        renderer_->Render(scenes_->Active());
    OnFrameEnd.Raise();
}

void Engine::ActiveSceneFrame()
{
    Scene& scene = scenes_->Active();
    scene.RunReady();

    while (clock_.BeginPhysicsStep()) {
        // The step runs at the length it began with, as the clock counted
        // it: a time scale set during it (a slow motion begun by a hook)
        // takes the next step, so movers and the world agree on this one.
        const float step = clock_.PhysicsStep();
        scene.RunReady();
        scene.RunPhysicsStep();
        tweens_->AdvancePhysicsStep(step);
        OnBeforePhysicsStep.Raise();
        if (physics_) {
            physics_->Step(scene, step);
            physics_->DispatchContacts(scene);
        }
        clock_.EndPhysicsStep();
    }

    input_->Dispatch(scene, RoutePointerEvent);

    scene.RunReady();
    scene.RunFrame();

    tweens_->AdvanceFrame(clock_.FrameTime(), clock_.UnscaledFrameTime());

    scene.FlushDestroys();
}

SceneObject& Engine::Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation)
{
    return scenes_->Instantiate(prefab, position, rotation);
}

void Engine::Destroy(SceneObject& object) { object.Scene().Destroy(object); }
void Engine::Destroy(Component& component) { component.Object().Scene().Destroy(component); }

} // namespace platform
