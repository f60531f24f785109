#include "camera/MainCamera.h"

#include "camera/PuckActionCamera.h"
#include "camera/TimeScaler.h"
#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/tween/TweenScheduler.h"
#include "rink/Gates.h"
#include "rink/Puck.h"

namespace {
constexpr float kStartMove = 0.5f;
constexpr float kLookMove = 0.3f;
constexpr float kLookDistance = 15.0f;
constexpr float kLookTimeScale = 0.1f;
constexpr float kReturnDelay = 0.5f;
} // namespace

platform::Vector3 MainCamera::LookPosition(const platform::Transform& camera, const platform::Vector3& target)
{
    // With forward (0, 0, 1) and a target at z = 40 the camera goes to z = 25, with the target's x
    // and y.
    return target - camera.Forward() * kLookDistance;
}

void MainCamera::OnCreate() { Game::OnGameStart.Add(this, &MainCamera::Game_OnGameStart); }

void MainCamera::OnDestroyed() { Game::OnGameStart.Remove(this, &MainCamera::Game_OnGameStart); }

void MainCamera::OnReady()
{
    const Puck& puck = platform::SceneField::Need(*this, Puck::Instance(), "a Puck in the scene");
    _puckAction = &platform::SceneField::Need(*this, puck.Object().GetComponent<PuckActionCamera>(),
                                              "a PuckActionCamera on the Puck");
    _puckAction->OnLookingStart.Add(this, &MainCamera::PuckAction_OnLookingStart);
    _puckAction->OnLookingStop.Add(this, &MainCamera::PuckAction_OnLookingStop);
}

void MainCamera::Game_OnGameStart()
{
    Engine().Tweens().Move(Transform(), _playPosition, kStartMove, platform::TweenClock::Unscaled);
}

void MainCamera::PuckAction_OnLookingStart()
{
    // Keeps its rotation and centres the goal on its line of sight.
    const platform::Vector3 target = LookPosition(Transform(), _puckAction->TargetGates()->Transform().Position());
    // On game time, slowed to a tenth by the next call, this 0.3 s move would take about 3 s.
    Engine().Tweens().Move(Transform(), target, kLookMove, platform::TweenClock::Unscaled);
    TimeScaler::SetTimeScale(kLookTimeScale);
}

void MainCamera::PuckAction_OnLookingStop()
{
    // Not cancelled by a new look: the return comes all the same.
    Engine().Tweens().DelayedCall(
        Object(), kReturnDelay,
        [this] {
            Engine().Tweens().Move(Transform(), _playPosition, kLookMove, platform::TweenClock::Unscaled);
            TimeScaler::SetTimeScale(1.0f);
        },
        platform::TweenClock::Unscaled);
}

HOCKEY_COMPONENT(MainCamera, MainCamera);
