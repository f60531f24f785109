/*
 * Turns a collider's local geometry into a Bullet shape with the world scale already applied.
 * Round shapes cannot stretch unevenly, so they take one factor along their axis and one across
 * it.
 */
#include "platform/physics/BulletShape.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include "platform/physics/Collider.h"

namespace platform {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, const Vector3& scale)
{
    // A mirrored object has a negative scale, but sizes must stay positive.
    const Vector3 k = glm::abs(scale);
    const int a = std::clamp(shape.axis, 0, 2);
    const float along = k[a];
    // The larger of the two other axes wins: scale (2, 3, 1) with axis 1 gives along 3 and across
    // 2.
    const float across = std::max(k[(a + 1) % 3], k[(a + 2) % 3]);
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(btVector3(shape.size.x * 0.5f * k.x, shape.size.y * 0.5f * k.y,
                                                      shape.size.z * 0.5f * k.z));
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(shape.radius * std::max({k.x, k.y, k.z}));
    case ColliderShape::Kind::Capsule: {
        const float radius = shape.radius * across;
        // Bullet's capsule height leaves out the caps: height 2 and radius 0.5 at scale 1 leave 1
        // between them. A height shorter than the caps gives a sphere.
        const float between = std::max(0.0f, shape.height * along - 2.0f * radius);
        if (a == 0)
            return std::make_unique<btCapsuleShapeX>(radius, between);
        if (a == 2)
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        return std::make_unique<btCapsuleShape>(radius, between);
    }
    case ColliderShape::Kind::Cylinder: {
        btVector3 half(shape.radius * across, shape.radius * across, shape.radius * across);
        half[a] = shape.height * along * 0.5f;
        if (a == 0)
            return std::make_unique<btCylinderShapeX>(half);
        if (a == 2)
            return std::make_unique<btCylinderShapeZ>(half);
        return std::make_unique<btCylinderShape>(half);
    }
    case ColliderShape::Kind::Plane:
        // A plane is endless, so only the sign of the y scale matters, and it flips the facing.
        return std::make_unique<btStaticPlaneShape>(btVector3(0.0f, scale.y < 0.0f ? -1.0f : 1.0f, 0.0f), 0.0f);
    }
    return nullptr;
}

} // namespace platform
