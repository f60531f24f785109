#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A box around the collider's centre.
class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);

    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& size);
    ColliderShape Shape() const override;

private:
    Vector3 _size{1.0f};
};

} // namespace platform
