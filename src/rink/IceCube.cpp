/*
 * Counts hits down from _hp: with the default 3 they leave 2, 1 and then 0, which shatters the
 * block.
 */
#include "rink/IceCube.h"

void IceCube::Describe(platform::TypeBuilder<IceCube>& t)
{
    t.Inherit<ExplodingObject>().Field("_hp", &IceCube::_hp);
}

void IceCube::OnCreate() { _currentHp = _hp; }

void IceCube::OnPuckCollision(Puck&)
{
    _currentHp -= 1;
    if (_currentHp <= 0)
        Explode(_fragments, _force);
}

HOCKEY_COMPONENT(IceCube, IceCube);
