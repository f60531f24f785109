#include "control/BotStates/FollowPuck.h"

#include <algorithm>
#include "control/BotPlayerControl.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneField.h"
#include "platform/services/Random.h"
#include "rink/Gates.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace BotStates {

namespace {
constexpr float kGoalLookAhead = 2.0f;
constexpr float kTurnAwayDegrees = 45.0f;
} // namespace

float FollowPuck::GetSleepTime() const
{
    // Level 0 gives 1.5, level 10 gives 1.0 and level 19 gives 0.55, so the strongest bot waits
    // 0.44 to 0.66 s.
    const float factor = std::clamp(1.5f - 0.05f * static_cast<float>(_botLevel), 0.5f, 1.5f);
    return platform::Engine::Current()->Random().Range(0.8f, 1.2f) * factor;
}

void FollowPuck::OnUpdate()
{
    if (_sleepTime > 0.0f)
        _sleepTime -= platform::Engine::Current()->Clock().FrameTime();
    else
        SelfPush();
}

void FollowPuck::SelfPush()
{
    platform::Engine& engine = *platform::Engine::Current();
    ::Player& player = Player();
    const platform::Vector3 position = player.Transform().Position();
    const Puck& puck = platform::SceneField::Need(*_botControl, Puck::Instance(), "a Puck in the scene");
    platform::Vector3 d = platform::Normalized(puck.Transform().Position() - position);
    // A zero direction sees nothing ahead.
    platform::PhysicsWorld* world = engine.Physics();
    if (world && d != platform::Vector3(0.0f)) {
        // Level, above the skater's own head: a look down at the puck would
        // meet the top of the skater's own body before anything ahead.
        const auto hit = world->Raycast(position + platform::kUp, platform::Vector3(d.x, 0.0f, d.z), kGoalLookAhead);
        if (hit && hit->collider->Object().GetComponentInParent<Gates>()) {
            // Skating into the goal would push the puck in for the other side.
            const float theta = engine.Random().Range(-1.0f, 1.0f) * kTurnAwayDegrees;
            d = platform::RotateAboutY(platform::kRight, theta);
        }
    }
    player.AddPushForce(d);
    _sleepTime = GetSleepTime();
}

} // namespace BotStates
