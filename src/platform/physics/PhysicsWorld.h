#pragma once
#include <memory>
#include <optional>
#include "platform/core/Math.h"
#include "platform/core/PhysicsBackend.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;
class StepObserver;

// The rigid-body world over Bullet. Rigidbody and Collider components enter
// and leave it as they are enabled and disabled; game code holds those
// components, never Bullet's objects.
//
// Each step: poses that the game changed go to Bullet (kinematic bodies and
// static colliders follow their transforms, moved dynamic bodies teleport),
// drag, one Bullet step, then dynamic bodies write their transforms. The
// touching pairs of the step are compared with those of the step before, and
// DispatchContacts reports what is new, in a fixed order: trigger entries,
// trigger stays, then collisions, each sorted by the colliders' order of
// entering the world. A report whose collider left the world earlier in the
// same dispatch (disabled, deactivated or destroyed) is dropped.
//
// A pair starts touching when Bullet finds the shapes overlapping or its
// solver pushes them apart (a bounce caught just before the overlap), and
// goes on touching until Bullet drops its last contact point (a small
// separation), so resting contacts are reported once. Trigger pairs need a rigid body on
// at least one side; solid pairs need a dynamic body on at least one side.
class PhysicsWorld : public PhysicsBackend {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(Scene& scene, float seconds) override;
    void DispatchContacts(Scene& scene) override;

    // The nearest collider within maxDistance along direction, triggers
    // included, leaving out every collider that contains the origin.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance);

    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;

    // Told of every step from now on (null: none); the observer outlives its watch.
    void Observe(StepObserver* observer) { observer_ = observer; }

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    // Rebuilds the records of an object from its components' current state.
    void Refresh(SceneObject& object);
    // The same for one collider: its own record, or its body's shape before
    // the next step, ray or push (a body with many colliders is made once).
    void Refresh(Collider& collider);
    // A body's state, for its Rigidbody; none of these is called without a record.
    Vector3 Velocity(PhysicsHandle body) const;
    void SetVelocity(PhysicsHandle body, const Vector3& velocity);
    Vector3 AngularVelocity(PhysicsHandle body) const;
    void SetAngularVelocity(PhysicsHandle body, const Vector3& velocity);
    void AddForce(PhysicsHandle body, const Vector3& force, bool impulse);
    void SetMass(PhysicsHandle body, float mass);
    void SetUseGravity(PhysicsHandle body, bool use);
    // Takes the object's current transform into the body at once.
    void Teleport(PhysicsHandle body);
    Vector3 BodyPosition(PhysicsHandle body) const;
    Quaternion BodyRotation(PhysicsHandle body) const;
    bool Valid(PhysicsHandle handle) const;

    std::unique_ptr<Impl> impl_;
    StepObserver* observer_ = nullptr;
};

} // namespace platform
