/*
 * A new size reaches the world through Changed, which has the Bullet box made again from Shape,
 * still in unscaled full edge lengths.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t)
{
    t.Inherit<Collider>().Field("_size", &BoxCollider::_size);
}

void BoxCollider::SetSize(const Vector3& size)
{
    _size = size;
    Changed();
}

ColliderShape BoxCollider::Shape() const { return {.kind = ColliderShape::Kind::Box, .size = _size}; }

HOCKEY_COMPONENT(platform::BoxCollider, BoxCollider);

} // namespace platform
