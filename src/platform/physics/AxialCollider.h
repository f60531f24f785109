#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// The shared part of the round colliders that lie along one local axis.
class AxialCollider : public Collider {
public:
    static void Describe(TypeBuilder<AxialCollider>& t);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    // 0 along x, 1 along y, 2 along z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

protected:
    ColliderShape Along(ColliderShape::Kind kind) const;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace platform
