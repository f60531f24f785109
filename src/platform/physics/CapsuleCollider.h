#pragma once
#include "platform/physics/AxialCollider.h"

namespace platform {

// A capsule; its height includes both rounded ends.
class CapsuleCollider : public AxialCollider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t) { t.Inherit<AxialCollider>(); }
    ColliderShape Shape() const override;
};

} // namespace platform
