#pragma once
#include <vector>
#include "platform/core/Math.h"
#include "rink/OwnerUnit.h"

class Player;

// A defender that slides back and forth across the rink, takes any free puck
// it touches and, after a short pause, shoots it as a stunning shot at the
// nearest player. Its goals give nobody a point.
class Halfback : public OwnerUnit {
public:
    // The ends of a track centred on basePoint along baseRotation's right axis.
    platform::Vector3 MinMovePosition(const platform::Vector3& basePoint, const platform::Quaternion& baseRotation) const;
    platform::Vector3 MaxMovePosition(const platform::Vector3& basePoint, const platform::Quaternion& baseRotation) const;
    // Where the nearest active player stands.
    platform::Vector3 FindClosestTarget() const;

    static void Describe(platform::TypeBuilder<Halfback>& t);

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    platform::Vector3 _halfAimWidth() const;
    void Halfback_OnPuckCollision(Puck& puck);
    void Halfback_OnPuckOwn();
    void Halfback_OnPuckLose();

    float _moveWidth = 4.0f;
    float _moveSpeed = 1.0f;
    platform::Vector3 _startPosition{0.0f};
    platform::Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _moveTime = 0.5f;
    bool _owning = false;
    float _sleepTime = 0.0f;
    mutable std::vector<Player*> players_;  // kept from pass to pass
};
