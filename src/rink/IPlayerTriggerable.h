#pragma once

class Player;

// A trigger zone that acts on a player entering it and on every physics step
// the player stays in it.
class IPlayerTriggerable {
public:
    virtual ~IPlayerTriggerable() = default;
    virtual void OnPlayerTriggerEnter(Player& player) = 0;
    virtual void OnPlayerTriggerStay(Player& player) = 0;
};
