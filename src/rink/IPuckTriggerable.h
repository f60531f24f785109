#pragma once

class Puck;

// A trigger zone that reacts when the free puck enters it (gates, coins, bonus zones).
class IPuckTriggerable {
public:
    virtual ~IPuckTriggerable() = default;
    virtual void OnPuckTrigger(Puck& puck) = 0;
};
