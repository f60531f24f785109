#pragma once
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

// One collision report as a component of one of the two objects sees it. It
// is valid only during the OnCollision call; keep references, not the report.
struct Contact {
    Collider* self = nullptr;    // the collider of the object being told
    Collider* other = nullptr;   // the collider it touched
    Vector3 point{0.0f};         // world position of the deepest contact point
    Vector3 normal{0.0f};        // unit, pointing from the other collider toward self
    Vector3 relativeVelocity{0.0f};  // own body's velocity minus the other's (static: zero)
    // How hard the step's solve pushed the two apart at the point, along the
    // normal (mass x speed); 0 when they only touched.
    float impulse = 0.0f;

    SceneObject& OtherObject() const;
    // The rigid body of the other object, or null for a static collider.
    Rigidbody* OtherBody() const;
};

} // namespace platform
