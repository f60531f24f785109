#include "control/GoalMover.h"

#include "path/PathMoverToDistance.h"
#include "platform/core/SceneObject.h"
#include "rink/Gates.h"

Quill::Path::PathMoverToDistance& AddGoalMover(platform::SceneObject& player)
{
    auto& mover = player.AddComponent<Quill::Path::PathMoverToDistance>();
    Quill::Path::RadialWaypath* path = Gates::Instance()->Waypath();
    mover.SetPath(path);
    mover.SetMode(Quill::Path::PathMover::UpdateMode::Physic);
    mover.SetIsMoving(false);
    mover.SetMoveSpeed(2.0f);
    mover.SetDistance(path->TotalDistance() * 0.5f);
    return mover;
}
