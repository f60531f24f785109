#pragma once
#include <memory>
#include "platform/core/Math.h"

class btCollisionShape;

namespace platform {

struct ColliderShape;

// The Bullet shape of a collider on an object of the given world scale.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, const Vector3& scale);

} // namespace platform
