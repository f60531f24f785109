#pragma once
#include "platform/core/Math.h"

namespace platform {

class Collider;

// The nearest collider a ray met. Use it at once; it is not kept up to date.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace platform
