#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace platform {

class Rigidbody;
class SceneObject;

// What a Bullet shape is made from: a collider's shape at a world scale, or
// nothing (a body without solid colliders).
struct ShapeKey {
    bool empty = false;
    ColliderShape shape;
    Vector3 scale{1.0f};

    bool operator==(const ShapeKey& o) const
    {
        return empty == o.empty && shape.kind == o.shape.kind && shape.size == o.shape.size &&
               shape.radius == o.shape.radius && shape.height == o.shape.height && shape.axis == o.shape.axis &&
               scale == o.scale;
    }
};

struct OwnedShape {
    ShapeKey key;
    bool compound = false;  // refers to the record's other shapes
    std::unique_ptr<btCollisionShape> bullet;
};

// One Bullet object: a rigid body with its solid colliders, or one static or
// trigger collider.
struct PhysicsRecord {
    enum class Kind { Body, Solid, Trigger };

    std::uint32_t generation = 1;
    bool used = false;
    Kind kind = Kind::Solid;
    bool dynamic = false;             // a body that Bullet moves
    Ref<SceneObject> owner;
    Ref<Rigidbody> body;              // Body records
    std::vector<Collider*> colliders; // each leaves its record before it is destroyed (null: left a body)
    Vector3 offset{0.0f};             // Solid and Trigger: the collider's scaled centre
    std::vector<OwnedShape> shapes;   // the root shape last
    std::unique_ptr<btCollisionObject> object;
    Vector3 lastPosition{0.0f};       // the object's pose last exchanged with Bullet
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t exchangedAt = 0;    // Transform::Changes() at that exchange
    bool stale = false;               // Body: its colliders changed since its shape was made
};

} // namespace platform
