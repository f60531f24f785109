#include "control/UserStates/OnGates.h"

#include <algorithm>
#include "control/GoalMover.h"
#include "control/UserPlayerControl.h"
#include "path/PathMoverToDistance.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "rink/Player.h"

namespace UserStates {

void OnGates::OnStart() { _pathMover = &AddGoalMover(*Control().Player()); }

void OnGates::OnBreak()
{
    if (auto* mover = _pathMover.Get())
        mover->Engine().Destroy(*mover);
}

void OnGates::Joystick_OnMove(platform::Vector2 direction)
{
    Quill::Path::PathMoverToDistance& mover = *_pathMover;
    // Renewed every frame, so the keeper slides on while the finger stays aside.
    mover.MoveToDistance(std::clamp(mover.Distance() + direction.x, 0.0f, mover.Path()->TotalDistance()));
}

} // namespace UserStates
