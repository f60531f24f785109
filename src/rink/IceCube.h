#pragma once
#include "rink/ExplodingObject.h"
#include "rink/IPuckCollisionable.h"

// A block of ice on the rink (a solid collider) that breaks on the puck's
// _hp-th hit.
class IceCube : public ExplodingObject, public IPuckCollisionable {
public:
    int CurrentHp() const { return _currentHp; }

    void OnPuckCollision(Puck& puck) override;

    static void Describe(platform::TypeBuilder<IceCube>& t);

protected:
    void OnCreate() override;

private:
    int _hp = 3;
    int _currentHp = 0;
};
