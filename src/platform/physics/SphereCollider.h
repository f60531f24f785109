#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A ball around the collider's centre.
class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

} // namespace platform
