#pragma once
#include <array>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class PhysicsWorld;

// How AddForce changes a body: Force is a continuous push in newtons spread
// over the next physics step (velocity changes by force / mass x step);
// Impulse is an instant change of momentum (velocity changes by
// impulse / mass at once).
enum class ForceMode { Force, Impulse };

// A simulated body made of the solid colliders on its own object. Dynamic
// bodies move the object's transform after each step; a transform moved by
// the game teleports the body. Kinematic bodies follow their transform (so a
// carried puck follows its carrier) and push dynamic bodies only; a body
// made dynamic again starts at rest, since that motion was not its own.
//
// Drag slows the body each step by the factor 1 / (1 + drag x step), so it
// acts in game time whatever the step length. Frozen axes are world axes.
class Rigidbody : public Component {
public:
    static void Describe(TypeBuilder<Rigidbody>& t);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetUseGravity(bool use);
    // The acceleration the world's gravity gives the body (none without it).
    Vector3 Gravity() const;
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    // The frozen world axes, x, y, z, as the scene sets them.
    std::array<bool, 3> FrozenPositionAxes() const { return {_freezePositionX, _freezePositionY, _freezePositionZ}; }
    std::array<bool, 3> FrozenRotationAxes() const { return {_freezeRotationX, _freezeRotationY, _freezeRotationZ}; }

    // A kinematic body's velocity is that of its transform over the last step.
    Vector3 Velocity() const;
    // Components along frozen axes are dropped; no effect on a kinematic body.
    void SetVelocity(const Vector3& velocity);
    // Radians per second about the world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    // The body's pose; setting it moves the body and its object at once. A
    // kinematic body placed so sweeps there over the next step, with the
    // velocity of that motion, as when its transform is moved.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);

    // The fastest the body leaves a step's contacts (0: no limit): whatever
    // it met, it comes off no faster than this, or than it went in if it was
    // given more; a skater hit by a sweeping defender leaves at its top speed.
    float MaxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float speed) { maxSpeed_ = speed; }

    // Debris meets only the colliders without a body (the ice, boards,
    // posts): it never knocks a body, nor is knocked by one or by another
    // piece, so nothing throws it further than it was thrown.
    bool Debris() const { return debris_; }
    void SetDebris(bool debris);

    // Only a dynamic body in the world takes forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Whether the body takes part in the world right now.
    bool InWorld() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // One destroyed on an object no longer active (a puck carried into a
    // hidden holder) heard no OnDisabled: it leaves the world here, before
    // it is gone, so no record keeps it.
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;

    void Changed();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _freezePositionX = false;
    bool _freezePositionY = false;
    bool _freezePositionZ = false;
    bool _freezeRotationX = false;
    bool _freezeRotationY = false;
    bool _freezeRotationZ = false;

    bool wantsWorld_ = false;
    PhysicsHandle handle_;
    // Kept while the body is out of the world and handed to it when it returns.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    float maxSpeed_ = 0.0f;
    bool debris_ = false;
};

} // namespace platform
