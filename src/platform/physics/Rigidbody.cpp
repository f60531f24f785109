#include "platform/physics/Rigidbody.h"

#include "platform/core/EngineServices.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t)
{
    t.Field("_mass", &Rigidbody::_mass)
        .Field("_drag", &Rigidbody::_drag)
        .Field("_angularDrag", &Rigidbody::_angularDrag)
        .Field("_useGravity", &Rigidbody::_useGravity)
        .Field("_isKinematic", &Rigidbody::_isKinematic)
        .Field("_freezePositionX", &Rigidbody::_freezePositionX)
        .Field("_freezePositionY", &Rigidbody::_freezePositionY)
        .Field("_freezePositionZ", &Rigidbody::_freezePositionZ)
        .Field("_freezeRotationX", &Rigidbody::_freezeRotationX)
        .Field("_freezeRotationY", &Rigidbody::_freezeRotationY)
        .Field("_freezeRotationZ", &Rigidbody::_freezeRotationZ);
}

void Rigidbody::OnEnabled()
{
    // Set before Changed(), which does nothing while this flag is false.
    wantsWorld_ = true;
    Changed();
}

void Rigidbody::OnDisabled()
{
    wantsWorld_ = false;
    if (PhysicsWorld* world = Services().Physics())
        world->Refresh(Object());
}

void Rigidbody::OnDestroyed()
{
    if (wantsWorld_)
        OnDisabled();
}

void Rigidbody::Changed()
{
    if (!wantsWorld_)
        return;
    if (PhysicsWorld* world = Services().Physics())
        world->Refresh(Object());
}

bool Rigidbody::InWorld() const
{
    const PhysicsWorld* world = Services().Physics();
    return world && world->Valid(handle_);
}

// While the body is disabled only the field changes; the Refresh on enabling picks it up.
void Rigidbody::SetMass(float mass)
{
    _mass = mass;
    Changed();
}

void Rigidbody::SetUseGravity(bool use)
{
    _useGravity = use;
    Changed();
}

void Rigidbody::SetDebris(bool debris)
{
    if (debris == debris_)
        return;
    debris_ = debris;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (kinematic == _isKinematic)
        return;
    _isKinematic = kinematic;
    // The new flag and the refresh must precede the zeroing below: SetVelocity ignores a kinematic
    // body, and InWorld() has to judge the handle as it stands after the refresh.
    Changed();
    // A kinematic body only follows its transform (a carried puck, its
    // carrier): that motion is not its own, so it is set free at rest.
    if (!kinematic) {
        SetVelocity(Vector3(0.0f));
        SetAngularVelocity(Vector3(0.0f));
    }
}

Vector3 Rigidbody::Gravity() const
{
    const PhysicsWorld* world = Services().Physics();
    return _useGravity && world ? world->Gravity() : Vector3(0.0f);
}

Vector3 Rigidbody::Velocity() const { return InWorld() ? Services().Physics()->Velocity(handle_) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (_isKinematic)
        return;
    const Vector3 kept(_freezePositionX ? 0.0f : velocity.x, _freezePositionY ? 0.0f : velocity.y,
                       _freezePositionZ ? 0.0f : velocity.z);
    if (InWorld())
        Services().Physics()->SetVelocity(handle_, kept);
    else
        velocity_ = kept;
}

Vector3 Rigidbody::AngularVelocity() const
{
    return InWorld() ? Services().Physics()->AngularVelocity(handle_) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond)
{
    if (_isKinematic)
        return;
    const Vector3 kept(_freezeRotationX ? 0.0f : radiansPerSecond.x, _freezeRotationY ? 0.0f : radiansPerSecond.y,
                       _freezeRotationZ ? 0.0f : radiansPerSecond.z);
    if (InWorld())
        Services().Physics()->SetAngularVelocity(handle_, kept);
    else
        angularVelocity_ = kept;
}

Vector3 Rigidbody::Position() const
{
    return InWorld() ? Services().Physics()->BodyPosition(handle_) : Transform().Position();
}

void Rigidbody::SetPosition(const Vector3& position)
{
    Transform().SetPosition(position);
    if (InWorld())
        Services().Physics()->Teleport(handle_);
}

Quaternion Rigidbody::Rotation() const
{
    return InWorld() ? Services().Physics()->BodyRotation(handle_) : Transform().Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation)
{
    Transform().SetRotation(rotation);
    if (InWorld())
        Services().Physics()->Teleport(handle_);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (_isKinematic || !InWorld())
        return;
    Services().Physics()->AddForce(handle_, force, mode == ForceMode::Impulse);
}

HOCKEY_COMPONENT(platform::Rigidbody, Rigidbody);

} // namespace platform
