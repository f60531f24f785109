#include "rink/OwnerUnit.h"

#include "rink/Puck.h"

void OwnerUnit::Describe(platform::TypeBuilder<OwnerUnit>& t)
{
    t.Inherit<Unit>().Field("_puckContainer", &OwnerUnit::_puckContainer);
}

Puck* OwnerUnit::OwningPuck() const { return _owningPuck.Get(); }

void OwnerUnit::OwnPuck(Puck& puck)
{
    if (!_canOwn || _owningPuck)
        return;
    _owningPuck = puck;
    // A unit without a carrying point carries at its centre.
    puck.OwnByUnit(*this, _puckContainer ? *_puckContainer : Transform());
    OnPuckOwn.Raise();
}

void OwnerUnit::PushPuck(const platform::Vector3& direction, bool deafened)
{
    Puck* puck = _owningPuck.Get();
    if (!puck)
        return;
    puck->Push(direction, deafened);
    _owningPuck.Reset();
    OnPuckLose.Raise();
}

void OwnerUnit::LosePuck() { PushPuck(Transform().Forward() * 0.5f, false); }
