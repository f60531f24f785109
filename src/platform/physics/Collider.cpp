#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include "platform/core/EngineServices.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void Collider::Describe(TypeBuilder<Collider>& t)
{
    t.Field("_isTrigger", &Collider::_isTrigger)
        .Field("_center", &Collider::_center)
        .Field("_friction", &Collider::_friction)
        .Field("_bounciness", &Collider::_bounciness);
}

void Collider::OnEnabled()
{
    wantsWorld_ = true;
    Changed();
}

void Collider::OnDisabled()
{
    wantsWorld_ = false;
    if (PhysicsWorld* world = Services().Physics())
        world->Refresh(*this);
}

void Collider::OnDestroyed()
{
    if (wantsWorld_)
        OnDisabled();
}

void Collider::Changed()
{
    if (!wantsWorld_)
        return;
    if (PhysicsWorld* world = Services().Physics())
        world->Refresh(*this);
}

void Collider::SetIsTrigger(bool trigger)
{
    _isTrigger = trigger;
    Changed();
}

void Collider::SetCenter(const Vector3& center)
{
    _center = center;
    Changed();
}

void Collider::SetBounciness(float bounciness)
{
    _bounciness = bounciness;
    Changed();
}

const std::string& Collider::Tag() const { return Object().Tag(); }

bool Collider::CompareTag(const std::string& tag) const { return Object().CompareTag(tag); }

bool Collider::InWorld() const
{
    const PhysicsWorld* world = Services().Physics();
    return world && world->Valid(handle_);
}

Rigidbody* Collider::AttachedRigidbody() const
{
    if (!InWorld())
        return nullptr;
    Rigidbody* body = Object().GetComponent<Rigidbody>();
    return body && body->InWorld() ? body : nullptr;
}

bool Collider::Contains(const Vector3& worldPoint) const
{
    // The inverse transform also undoes the object's scale, so the point is compared with the
    // unscaled shape.
    const Vector3 p = Transform().InverseTransformPoint(worldPoint) - _center;
    const ColliderShape shape = Shape();
    const int axis = std::clamp(shape.axis, 0, 2);
    const auto across = [&] { return std::hypot(p[(axis + 1) % 3], p[(axis + 2) % 3]); };
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return std::abs(p.x) <= shape.size.x * 0.5f && std::abs(p.y) <= shape.size.y * 0.5f &&
               std::abs(p.z) <= shape.size.z * 0.5f;
    case ColliderShape::Kind::Sphere:
        return glm::length(p) <= shape.radius;
    case ColliderShape::Kind::Capsule: {
        // Half the length of the segment between the cap centres. With height 2 and radius 0.5 it
        // is 0.5, so a point 0.9 up the axis is 0.4 from the segment's end and inside.
        const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
        Vector3 nearest(0.0f);
        nearest[axis] = std::clamp(p[axis], -half, half);
        return glm::length(p - nearest) <= shape.radius;
    }
    case ColliderShape::Kind::Cylinder:
        return std::abs(p[axis]) <= shape.height * 0.5f && across() <= shape.radius;
    case ColliderShape::Kind::Plane:
        // Everything below the plane counts as inside, however deep.
        return p.y <= 0.0f;
    }
    return false;
}

} // namespace platform
