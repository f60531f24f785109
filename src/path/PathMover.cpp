#include "path/PathMover.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace Quill::Path {

void PathMover::Describe(platform::TypeBuilder<PathMover>& t)
{
    t.Field("_waypath", &PathMover::_waypath)
        .Field("_moveSpeed", &PathMover::_moveSpeed)
        .Field("_moveOnStart", &PathMover::_moveOnStart)
        .Field("_endMoveType", &PathMover::_endMoveType)
        .Field("_updateMode", &PathMover::_updateMode)
        .Field("_lookDirection", &PathMover::_lookDirection);
}

void PathMover::OnReady()
{
    _rb = GetComponent<platform::Rigidbody>();
    if (_moveOnStart && _waypath)
        isMoving_ = true;
}

void PathMover::OnFrame()
{
    if (_updateMode == UpdateMode::Update && _waypath && isMoving_)
        Move(Engine().Clock().FrameTime());
}

void PathMover::OnPhysicsStep()
{
    // The physics step is what slow motion shortens, so movers on it slow down too.
    if ((_updateMode == UpdateMode::FixedUpdate || _updateMode == UpdateMode::Physic) && _waypath && isMoving_)
        Move(Engine().Clock().PhysicsStep());
}

void PathMover::Move(float deltaTime)
{
    if (!_waypath)
        return;
    distance_ = distance_ + (_moveSpeed * deltaTime) * static_cast<float>(_forwardMoving);
    UpdatePosition();
    OnMoveInvoke();

    // A handler may have taken the path away.
    const Waypath* path = _waypath.Get();
    if (!path)
        return;
    int turnedTo = 0;
    if (distance_ >= path->TotalDistance() && _forwardMoving == 1)
        turnedTo = -1;
    else if (distance_ <= 0.0f && _forwardMoving == -1)
        turnedTo = 1;
    else
        return;

    switch (_endMoveType) {
    case EndMoveType::PingPong:
        // The overshoot is walked back on the following steps.
        _forwardMoving = turnedTo;
        break;
    case EndMoveType::Repeat:
        distance_ = 0.0f;
        break;
    case EndMoveType::Stop:
        isMoving_ = false;
        OnPathFinish.Raise();
        break;
    }
}

void PathMover::UpdatePosition()
{
    Waypath* path = _waypath.Get();
    if (!path)
        return;
    const platform::Vector3 position = path->GetPosition(distance_);
    if (_updateMode == UpdateMode::Physic) {
        // A body always turns along the path.
        const platform::Quaternion rotation = platform::LookRotation(path->GetDirection(distance_), platform::kUp);
        if (platform::Rigidbody* body = _rb.Get()) {
            body->SetPosition(position);
            body->SetRotation(rotation);
        } else {
            // No body to drive: place the object as the body would have been.
            Transform().SetPosition(position);
            Transform().SetRotation(rotation);
        }
        return;
    }
    Transform().SetPosition(position);
    if (_lookDirection)
        Transform().SetRotation(platform::LookRotation(path->GetDirection(distance_), platform::kUp));
}

} // namespace Quill::Path

HOCKEY_COMPONENT(Quill::Path::PathMover, PathMover);
