/*
 * Describes an endless plane by its shape kind alone, adding no fields to those inherited from
 * Collider.
 */
#include "platform/physics/PlaneCollider.h"

namespace platform {

void PlaneCollider::Describe(TypeBuilder<PlaneCollider>& t) { t.Inherit<Collider>(); }

ColliderShape PlaneCollider::Shape() const { return {.kind = ColliderShape::Kind::Plane}; }

HOCKEY_COMPONENT(platform::PlaneCollider, PlaneCollider);

} // namespace platform
