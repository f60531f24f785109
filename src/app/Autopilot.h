#pragma once
#include <cstdint>
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/services/SeededRandom.h"

namespace platform {
class Engine;
}

// A built-in player for headless runs that plays only through the joystick,
// as a person would: press, drag back against the wanted direction, hold a
// moment, release. It dashes at a loose or carried puck and shoots at the
// goal when it has the puck, with a little imprecision from a random stream
// of its own, so that it does not shift the game's draws.
class Autopilot {
public:
    Autopilot(platform::Engine& engine, std::uint32_t seed);

    // Queues this frame's pointer events; called at the start of every frame.
    void QueueDue();

private:
    enum class Phase { Resting, Dragging, Holding };

    void Begin();
    void Queue(platform::PointerEvent::Type type, const platform::Vector2& at);

    platform::Engine& engine_;
    platform::SeededRandom random_;
    Phase phase_ = Phase::Resting;
    double until_ = 0.5;  // unscaled time of the next step
    platform::Vector2 press_{0.0f};
    platform::Vector2 finger_{0.0f};
    int dragFrames_ = 0;
};
