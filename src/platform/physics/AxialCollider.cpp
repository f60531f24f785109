/*
 * Each setter stores its value and calls Changed, because the world's Bullet shape is built from a
 * snapshot of these values and would otherwise keep the old ones.
 */
#include "platform/physics/AxialCollider.h"

namespace platform {

void AxialCollider::Describe(TypeBuilder<AxialCollider>& t)
{
    t.Inherit<Collider>()
        .Field("_radius", &AxialCollider::_radius)
        .Field("_height", &AxialCollider::_height)
        .Field("_direction", &AxialCollider::_direction);
}

void AxialCollider::SetRadius(float radius)
{
    _radius = radius;
    Changed();
}

void AxialCollider::SetHeight(float height)
{
    _height = height;
    Changed();
}

void AxialCollider::SetDirection(int direction)
{
    _direction = direction;
    Changed();
}

// The direction is passed on as it is; MakeBulletShape and Contains clamp it to 0..2.
ColliderShape AxialCollider::Along(ColliderShape::Kind kind) const
{
    return {.kind = kind, .radius = _radius, .height = _height, .axis = _direction};
}

} // namespace platform
