#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "rink/IPlayerTriggerable.h"

// A round zone (a sphere trigger on its object) that pushes players away
// from the object's position, hardest there and fading with the square of the
// distance to nothing at the collider's radius. It keeps the goal mouth clear.
class GatesPushTrigger : public platform::Component, public IPlayerTriggerable {
public:
    void OnPlayerTriggerEnter(Player& player) override;
    void OnPlayerTriggerStay(Player& player) override;

    static void Describe(platform::TypeBuilder<GatesPushTrigger>& t);

protected:
    void OnCreate() override;

private:
    float _pushForce = 10.0f;
    float _radius = 0.0f;
};
