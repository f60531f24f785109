#include "platform/physics/UprightDistance.h"

#include <algorithm>
#include <cmath>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace platform {
namespace {

// A shape's core as a prism along y: a rectangle of half sides (x, z) turned
// with its object, or a disc of a radius, over a half height.
struct Prism {
    bool box = false;
    float halfX = 0.0f, halfZ = 0.0f;  // box
    float radius = 0.0f;               // disc
    float halfHeight = 0.0f;
    btVector3 centre;
    const btMatrix3x3* turn = nullptr;
};

// Whether the pose keeps y up, exactly: a turn about y alone.
bool Upright(const btMatrix3x3& m)
{
    return m[1][1] == 1.0f && m[0][1] == 0.0f && m[2][1] == 0.0f && m[1][0] == 0.0f && m[1][2] == 0.0f;
}

std::optional<Prism> PrismOf(const btCollisionObject& o)
{
    const btTransform& pose = o.getWorldTransform();
    if (!Upright(pose.getBasis()))
        return std::nullopt;
    Prism p;
    p.centre = pose.getOrigin();
    p.turn = &pose.getBasis();
    const btCollisionShape* shape = o.getCollisionShape();
    switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return p;  // its core is its centre
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin();
        p.box = true;
        p.halfX = half.x();
        p.halfZ = half.z();
        p.halfHeight = half.y();
        return p;
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
        const auto* cylinder = static_cast<const btCylinderShape*>(shape);
        if (cylinder->getUpAxis() != 1)
            return std::nullopt;
        const btVector3 half = cylinder->getHalfExtentsWithoutMargin();
        p.radius = half.x();
        p.halfHeight = half.y();
        return p;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        if (capsule->getUpAxis() != 1)
            return std::nullopt;
        p.halfHeight = capsule->getHalfHeight();  // its core is its segment
        return p;
    }
    default:
        return std::nullopt;
    }
}

// From the disc's centre to the box's rectangle, across.
float AcrossToBox(const Prism& box, const btVector3& point)
{
    const btVector3 local = box.turn->transpose() * (point - box.centre);
    const float dx = std::max(0.0f, std::abs(local.x()) - box.halfX);
    const float dz = std::max(0.0f, std::abs(local.z()) - box.halfZ);
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

std::optional<float> UprightCoreDistance(const btCollisionObject& a, const btCollisionObject& b)
{
    const std::optional<Prism> p = PrismOf(a);
    const std::optional<Prism> q = p ? PrismOf(b) : std::nullopt;
    if (!q || (p->box && q->box))
        return std::nullopt;
    float across;
    if (p->box || q->box) {
        const Prism& box = p->box ? *p : *q;
        const Prism& disc = p->box ? *q : *p;
        across = std::max(0.0f, AcrossToBox(box, disc.centre) - disc.radius);
    } else {
        const float dx = p->centre.x() - q->centre.x();
        const float dz = p->centre.z() - q->centre.z();
        across = std::max(0.0f, std::sqrt(dx * dx + dz * dz) - p->radius - q->radius);
    }
    const float along = std::max(0.0f, std::abs(p->centre.y() - q->centre.y()) - p->halfHeight - q->halfHeight);
    return std::sqrt(across * across + along * along);
}

} // namespace platform
