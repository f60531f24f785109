#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Clock.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"
#include "platform/services/Log.h"

namespace platform {

class AnalyticsService;
class AudioService;
class Component;
class Input;
class Journal;
class MeshFracture;
class PhysicsBackend;
class PhysicsWorld;
class PreferenceStore;
class Random;
class RenderBackend;
class Scene;
class SceneManager;
class SceneObject;
class TweenScheduler;

struct EngineSettings {
    std::string storePath = ":memory:";
    std::string analyticsPath;   // empty: analytics are kept in memory only
    std::string assetsDir;       // holds scenes/ and templates/; empty: no build
    std::uint32_t seed = 1;
    // The log's sinks, there before the store opens: what it says about the
    // save (set aside, kept in memory) reaches them too.
    std::vector<Log::Sink> logSinks;
};

// Owns the clocks, the scenes, the tween scheduler, input, the physics world,
// the preference store and the services, and runs one frame per Frame() call.
// The game's class-wide utilities reach it through Current(); the clock, the
// log, input and the physics world are reached through EngineServices.
class Engine : public EngineServices {
public:
    explicit Engine(const EngineSettings& settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the last one created and not yet destroyed).
    static Engine* Current();

    // What the headless report is made of; recording needs platform/services/Journal.h.
    platform::Journal& Journal() { return *journal_; }
    platform::TweenScheduler& Tweens() { return *tweens_; }
    platform::SceneManager& Scenes() { return *scenes_; }
    platform::Scene& ActiveScene();
    platform::PreferenceStore& Store() { return *store_; }
    platform::Random& Random() { return *random_; }
    platform::AnalyticsService& Analytics() { return *analytics_; }
    // The one fracture effect that breaks props into flying pieces.
    MeshFracture& Fracture() { return *fracture_; }
    // Silent until a window run plugs in the sound card.
    platform::AudioService& Audio() { return *audio_; }

    void SetRandom(std::unique_ptr<platform::Random> random);
    void SetAudio(std::unique_ptr<platform::AudioService> audio);
    void SetPhysics(std::unique_ptr<PhysicsBackend> physics);
    void SetRenderer(std::unique_ptr<RenderBackend> renderer);

    // One frame; realSeconds is the real length of the frame in a window, or
    // negative for the virtual clock of headless runs (1 / target frame rate).
    void Frame(double realSeconds = -1.0);
    // Whether the last frame was drawn. The frame at whose end a new scene
    // comes in is not: the scene is drawn from its own first frame on, once
    // it has played one (its menu opened, what moves placed); at start-up
    // that spares a software driver a whole screen's drawing before the menu.
    bool FrameDrawn() const { return drawn_; }

    // Raised at the start of each frame, once the clocks have advanced.
    Event<> OnFrameStart;
    // Raised just before the frame is drawn (also headless, or in a frame
    // that a new scene comes in, where nothing is drawn), and at its very
    // end, after the drawing.
    Event<> OnBeforeRender;
    Event<> OnFrameEnd;
    // Raised at each physics step once the game has moved things for it (the
    // components' hooks and the step's tweens), just before the world steps:
    // what a watch reads to see the bodies as the step takes them.
    Event<> OnBeforePhysicsStep;

    SceneObject& Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

private:
    // A frame of the active scene: from the ready hooks to the deferred destroys.
    void ActiveSceneFrame();

    platform::Clock clock_;
    platform::Log log_;
    std::unique_ptr<platform::Journal> journal_;
    std::unique_ptr<platform::Input> input_;
    std::unique_ptr<platform::TweenScheduler> tweens_;
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::Random> random_;
    std::unique_ptr<platform::AnalyticsService> analytics_;
    std::unique_ptr<MeshFracture> fracture_;
    std::unique_ptr<platform::AudioService> audio_;
    std::unique_ptr<PhysicsBackend> physics_;
    std::unique_ptr<RenderBackend> renderer_;
    bool drawn_ = false;
    std::unique_ptr<platform::SceneManager> scenes_;  // last: its scene's hooks may use everything above
    Engine* previous_ = nullptr;
};

} // namespace platform
