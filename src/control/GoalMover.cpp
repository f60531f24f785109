/*
 * Puts a PathMoverToDistance on the player's object, bound to the arc of the scene's Gates, and
 * returns it standing still for the caller to drive.
 */
#include "control/GoalMover.h"

#include "path/PathMoverToDistance.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "rink/Gates.h"
#include "rink/Player.h"

Quill::Path::PathMoverToDistance& AddGoalMover(const Player& player)
{
    Quill::Path::RadialWaypath* path =
        &platform::SceneField::Need(player, Gates::Instance(), "a Gates in the scene").Arc();
    auto& mover = player.Object().AddComponent<Quill::Path::PathMoverToDistance>();
    mover.SetPath(path);
    mover.SetMode(Quill::Path::PathMover::UpdateMode::Physic);
    mover.SetIsMoving(false);
    mover.SetMoveSpeed(2.0f);
    // Distance runs from 0 to TotalDistance along the arc: on one 6 units long this starts at 3.
    mover.SetDistance(path->TotalDistance() * 0.5f);
    return mover;
}
