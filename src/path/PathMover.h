#pragma once
#include "path/Waypath.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"

namespace Quill::Path {

// Carries its own object along a waypath: advances a distance by speed x
// elapsed time in the frame or the physics step, stands the object on the
// path there and turns it along the path.
class PathMover : public platform::Component {
public:
    enum class EndMoveType { Stop = 0, Repeat = 1, PingPong = 2 };
    enum class UpdateMode {
        Update = 0,       // each frame, scaled frame time, through the transform
        FixedUpdate = 1,  // each physics step, through the transform
        Physic = 2,       // each physics step, through the rigid body
    };

    Waypath* Path() const { return _waypath.Get(); }
    void SetPath(Waypath* path) { _waypath = path; }
    UpdateMode Mode() const { return _updateMode; }
    void SetMode(UpdateMode mode) { _updateMode = mode; }
    float MoveSpeed() const { return _moveSpeed; }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    bool IsMoving() const { return isMoving_; }
    void SetIsMoving(bool moving) { isMoving_ = moving; }
    // Writing the distance moves nothing until the next step or UpdatePosition().
    float Distance() const { return distance_; }
    void SetDistance(float distance) { distance_ = distance; }

    // One advance; does nothing without a path.
    virtual void Move(float deltaTime);
    // Stands and turns the object for the current distance.
    void UpdatePosition();

    // A Stop mover reached the end (IsMoving is already false).
    platform::Event<> OnPathFinish;
    // After every advance.
    platform::Event<> OnMove;

    static void Describe(platform::TypeBuilder<PathMover>& t);

protected:
    void OnReady() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnMoveInvoke() { OnMove.Raise(); }

private:
    platform::Ref<Waypath> _waypath;
    float _moveSpeed = 1.0f;
    bool _moveOnStart = false;
    EndMoveType _endMoveType = EndMoveType::Stop;
    UpdateMode _updateMode = UpdateMode::Update;
    bool _lookDirection = true;
    platform::Ref<platform::Rigidbody> _rb;
    int _forwardMoving = 1;
    bool isMoving_ = false;
    float distance_ = 0.0f;
};

} // namespace Quill::Path
