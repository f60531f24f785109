#include "camera/GoalShake.h"

#include <cmath>
#include "game/Match.h"
#include "game/MotionSetting.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

HOCKEY_COMPONENT(GoalShake, GoalShake);

void GoalShake::OnEnabled() { Match::OnAnyGoal.Add(this, &GoalShake::Match_OnAnyGoal); }

void GoalShake::OnDisabled()
{
    Match::OnAnyGoal.Remove(this, &GoalShake::Match_OnAnyGoal);
    elapsed_ = -1.0f;
    if (auto* camera = Object().GetComponent<platform::Camera>())
        camera->SetShakeOffset(platform::Vector3(0.0f));
}

// A player who asks for less motion keeps the picture still.
void GoalShake::Match_OnAnyGoal(bool)
{
    if (!MotionSetting::Reduced())
        elapsed_ = 0.0f;
}

void GoalShake::OnFrame()
{
    auto* camera = Object().GetComponent<platform::Camera>();
    if (!camera || elapsed_ < 0.0f)
        return;
    elapsed_ += Engine().Clock().UnscaledFrameTime();
    // Leaving here also keeps a zero duration from reaching the division below.
    if (elapsed_ >= _duration) {
        elapsed_ = -1.0f;
        camera->SetShakeOffset(platform::Vector3(0.0f));
        return;
    }
    // A hard jolt that dies away, on two unrelated beats so it never looks like a swing.
    const float left = 1.0f - elapsed_ / _duration;
    // Squared for a soft end: with 0.35 and 0.5 s, halfway through left is 0.5 and size 0.0875.
    const float size = _amplitude * left * left;
    const float across = std::sin(elapsed_ * 47.0f), upward = std::sin(elapsed_ * 61.0f + 1.3f);
    camera->SetShakeOffset((Transform().Right() * across + Transform().Up() * upward) * size);
}
