#pragma once
#include "platform/physics/AxialCollider.h"

namespace platform {

// A cylinder; a short one is the puck.
class CylinderCollider : public AxialCollider {
public:
    static void Describe(TypeBuilder<CylinderCollider>& t) { t.Inherit<AxialCollider>(); }
    ColliderShape Shape() const override;
};

} // namespace platform
