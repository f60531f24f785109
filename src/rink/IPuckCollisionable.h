#pragma once

class Puck;

// A prop that reacts when the free puck strikes it (a breakable ice cube).
class IPuckCollisionable {
public:
    virtual ~IPuckCollisionable() = default;
    virtual void OnPuckCollision(Puck& puck) = 0;
};
