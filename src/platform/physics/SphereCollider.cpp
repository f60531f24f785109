/*
 * Describes a ball by its radius, which Shape() copies into a new ColliderShape at each call.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t)
{
    t.Inherit<Collider>().Field("_radius", &SphereCollider::_radius);
}

void SphereCollider::SetRadius(float radius)
{
    // Stored before Changed(), so that a Shape() call made from there sees the new radius.
    _radius = radius;
    Changed();
}

ColliderShape SphereCollider::Shape() const { return {.kind = ColliderShape::Kind::Sphere, .radius = _radius}; }

HOCKEY_COMPONENT(platform::SphereCollider, SphereCollider);

} // namespace platform
