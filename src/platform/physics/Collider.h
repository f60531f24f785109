#pragma once
#include <cstdint>
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

// The geometry a collider stands for, in its object's local space before the
// object's scale; the world turns it into a Bullet shape.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Plane };
    Kind kind = Kind::Box;
    Vector3 size{1.0f};   // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule, cylinder
    float height = 2.0f;  // capsule (caps included) and cylinder, along axis
    int axis = 1;         // 0 x, 1 y, 2 z; a plane faces +y
};

// A solid or trigger shape on a scene object. With a Rigidbody on the same
// object it moves with that body; without one it is static and follows its
// transform, also under a moving parent (a collider on a child of a body is
// not part of that body and meets it like any static one, so a body's
// colliders sit on its own object). Disabled colliders and those of inactive
// objects are out of the world. Friction and bounciness combine by
// multiplication; a body of several colliders takes the first one's.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& t);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Friction() const { return _friction; }
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;
    // The rigid body this collider moves with, or null for a static one.
    Rigidbody* AttachedRigidbody() const;
    // Whether the collider takes part in the world right now.
    bool InWorld() const;
    // Whether a world point lies inside the shape (surface included).
    bool Contains(const Vector3& worldPoint) const;

    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // One destroyed on an object no longer active (a puck carried into a
    // hidden holder) heard no OnDisabled: it leaves the world here, before
    // it is gone, so no record keeps it.
    void OnDestroyed() override;
    // Rebuilds the world's view of this object after a change of shape or kind.
    void Changed();

private:
    friend class PhysicsWorld;
    friend class ContactCollector;
    friend class ContactReporter;

    bool _isTrigger = false;
    Vector3 _center{0.0f};
    float _friction = 0.5f;
    float _bounciness = 0.0f;

    bool wantsWorld_ = false;    // between OnEnabled and OnDisabled
    PhysicsHandle handle_;       // the record it belongs to
    int child_ = 0;              // its part in a body of several colliders
    std::uint64_t serial_ = 0;   // identity in contact pairs, fixed while in the world
    std::uint32_t epoch_ = 0;    // grows each time it leaves the world
};

} // namespace platform
