/*
 * Keeps one reference to the carried puck, which decides whether another may be taken or a push
 * does anything. Taking and pushing both update the reference and the puck before raising their
 * event.
 */
#include "rink/OwnerUnit.h"

#include "rink/Puck.h"

void OwnerUnit::Describe(platform::TypeBuilder<OwnerUnit>& t)
{
    t.Inherit<Unit>().Field("_puckContainer", &OwnerUnit::_puckContainer);
}

void OwnerUnit::OnCreate()
{
    Unit::OnCreate();
    platform::Transform& carrier = Carrier();
    carrier.ReserveChildren(carrier.ChildCount() + 1);
}

Puck* OwnerUnit::OwningPuck() const { return _owningPuck.Get(); }

void OwnerUnit::OwnPuck(Puck& puck)
{
    if (!_canOwn || _owningPuck)
        return;
    _owningPuck = puck;
    puck.OwnByUnit(*this, Carrier());
    OnPuckOwn.Raise();
}

void OwnerUnit::PushPuck(const platform::Vector3& direction, bool deafened)
{
    Puck* puck = _owningPuck.Get();
    if (!puck)
        return;
    puck->Push(direction, deafened);
    // Emptied before the event, so listeners already find the unit without a puck.
    _owningPuck.Reset();
    OnPuckLose.Raise();
}

void OwnerUnit::LosePuck() { PushPuck(Transform().Forward() * 0.5f, false); }
