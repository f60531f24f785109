#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "rink/IPuckTriggerable.h"

class Player;

// A coin lying on the ice (a trigger). A shot by a player collects it: the
// coin flies to that player, shrinking on the way, and pays one coin if the
// player is the user's. Shots by defenders, or by nobody, pass it by.
class Coin : public platform::Component, public IPuckTriggerable {
public:
    void OnPuckTrigger(Puck& puck) override;
    // Flies to target at 20 units per second on average and shrinks meanwhile.
    void Take(platform::Transform& target);
    // At the end of the flight: gone, and paid if it flew to the user.
    void EndTake();

    static void Describe(platform::TypeBuilder<Coin>&) {}

private:
    platform::Ref<Player> _targetPlayer;
};
