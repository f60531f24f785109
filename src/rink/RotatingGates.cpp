#include "rink/RotatingGates.h"

#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenScheduler.h"

namespace {
constexpr float kHalfTurn = 180.0f;
constexpr float kTurnSeconds = 0.3f;
} // namespace

void RotatingGates::Describe(platform::TypeBuilder<RotatingGates>& t)
{
    t.Field("_interval", &RotatingGates::_interval);
}

void RotatingGates::OnReady() { Game::OnMatchStart.Add(this, &RotatingGates::Game_OnMatchStart); }

// The event is static and outlives this object, so the handler must be taken off it.
void RotatingGates::OnDestroyed() { Game::OnMatchStart.Remove(this, &RotatingGates::Game_OnMatchStart); }

void RotatingGates::Game_OnMatchStart() { RotateLater(); }

void RotatingGates::RotateLater()
{
    // Scaled time: slow motion stretches the wait.
    Engine().Tweens().DelayedCall(Object(), _interval, [this] { Rotate(); }, platform::TweenClock::Scaled);
}

void RotatingGates::Rotate()
{
    // Multiplying on the right makes the axis local to the gates.
    const platform::Quaternion target = Transform().Rotation() * platform::AngleAxis(kHalfTurn, platform::kUp);
    Engine().Tweens().Rotate(Transform(), target, kTurnSeconds, platform::TweenClock::PhysicsStep,
                             platform::TweenScheduler::kDefaultEase, [this] { RotateLater(); });
}

HOCKEY_COMPONENT(RotatingGates, RotatingGates);
