#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// Endless flat ground through the collider's centre, facing its object's up
// axis: the ice. It never moves with a body. Bodies held on it by frozen axes
// (no motion along its normal, no tilting) never meet it at all; free bodies
// (dropped coins, fragments) land on it at the cost of one support point.
class PlaneCollider : public Collider {
public:
    static void Describe(TypeBuilder<PlaneCollider>& t);

    ColliderShape Shape() const override;
};

} // namespace platform
