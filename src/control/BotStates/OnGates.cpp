#include "control/BotStates/OnGates.h"

#include "control/GoalMover.h"
#include "path/PathMoverToDistance.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Random.h"
#include "rink/Player.h"

namespace BotStates {

float OnGates::GetSleepTime() const { return platform::Engine::Current()->Random().Range(0.8f, 1.2f) * 0.5f; }

void OnGates::OnStart()
{
    _sleepTime = GetSleepTime();
    _pathMover = &AddGoalMover(Player());
}

void OnGates::OnUpdate()
{
    if (_sleepTime > 0.0f)
        _sleepTime -= platform::Engine::Current()->Clock().FrameTime();
    else
        SetRandomPosition();
}

void OnGates::OnBreak()
{
    if (auto* mover = _pathMover.Get())
        mover->Engine().Destroy(*mover);
}

void OnGates::SetRandomPosition()
{
    Quill::Path::PathMoverToDistance& mover = *_pathMover;
    // On a path 8 units long, a draw of 0.25 sends it to distance 2.
    mover.MoveToDistance(mover.Path()->TotalDistance() * platform::Engine::Current()->Random().Value());
    _sleepTime = GetSleepTime();
}

} // namespace BotStates
