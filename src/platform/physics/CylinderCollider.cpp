/*
 * Shape passes the shared radius, height and axis on as a cylinder.
 */
#include "platform/physics/CylinderCollider.h"

namespace platform {

ColliderShape CylinderCollider::Shape() const { return Along(ColliderShape::Kind::Cylinder); }

HOCKEY_COMPONENT(platform::CylinderCollider, CylinderCollider);

} // namespace platform
