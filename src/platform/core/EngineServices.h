#pragma once

namespace platform {

class Clock;
class Engine;
class Input;
class Log;
class PhysicsWorld;

// The engine as the engine layer's own components see it from their scene:
// the clock, the log, the pointer input and the physics world. A widget, a
// camera or a collider includes this and the service it uses, never the
// engine's wiring (engine/Engine.h), which stands above them all.
class EngineServices {
public:
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    // The whole engine, for the game's code (which includes engine/Engine.h).
    platform::Engine& Engine() const { return *engine_; }
    platform::Clock& Clock() const { return *clock_; }
    platform::Log& Log() const { return *log_; }
    platform::Input& Input() const { return *input_; }
    // The Bullet world the engine starts with; null once another kind of
    // physics backend has taken its place.
    PhysicsWorld* Physics() const { return physics_; }

protected:
    EngineServices(platform::Engine& engine, platform::Clock& clock, platform::Log& log)
        : engine_(&engine), clock_(&clock), log_(&log)
    {
    }
    ~EngineServices() = default;
    void SetInput(platform::Input& input) { input_ = &input; }
    void SetPhysicsWorld(PhysicsWorld* world) { physics_ = world; }

private:
    platform::Engine* engine_;
    platform::Clock* clock_;
    platform::Log* log_;
    platform::Input* input_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

} // namespace platform
