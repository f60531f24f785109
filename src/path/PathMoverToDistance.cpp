/*
 * Walks the distance toward a target in a direction chosen once per request, with the base class's
 * step hooks calling Move.
 */
#include "path/PathMoverToDistance.h"

#include <algorithm>

namespace Quill::Path {

void PathMoverToDistance::MoveToDistance(float distance)
{
    _targetDistance = distance;
    SetIsMoving(true);
    _direction = Distance() > distance ? -1 : 1;
}

void PathMoverToDistance::Move(float deltaTime)
{
    if (!Path())
        return;
    const float next = Distance() + (MoveSpeed() * deltaTime) * static_cast<float>(_direction);
    // Going up from 4.5 to 5 with a step of 1, min yields exactly 5, so the equality below holds.
    SetDistance(_direction <= 0 ? std::max(next, _targetDistance) : std::min(next, _targetDistance));
    UpdatePosition();
    OnMoveInvoke();
    if (Distance() == _targetDistance) {
        // Cleared before the event, so a handler may call MoveToDistance and keep moving.
        SetIsMoving(false);
        OnDestination.Raise();
    }
}

} // namespace Quill::Path

HOCKEY_COMPONENT(Quill::Path::PathMoverToDistance, PathMoverToDistance);
