/*
 * Shape passes the shared radius, height and axis on as a capsule.
 */
#include "platform/physics/CapsuleCollider.h"

namespace platform {

ColliderShape CapsuleCollider::Shape() const { return Along(ColliderShape::Kind::Capsule); }

HOCKEY_COMPONENT(platform::CapsuleCollider, CapsuleCollider);

} // namespace platform
