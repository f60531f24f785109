#pragma once
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "rink/Unit.h"

// A unit that can own the puck: take it, carry it on its carrying point and
// push it away.
class OwnerUnit : public Unit {
public:
    Puck* OwningPuck() const;

    // Where it carries the puck: its carrying point, or its centre without one.
    platform::Transform& Carrier() const { return _puckContainer ? *_puckContainer : Transform(); }

    // Drops the carried puck with a gentle push forward (never deafened).
    void LosePuck();

    platform::Event<> OnPuckOwn;
    platform::Event<> OnPuckLose;

    static void Describe(platform::TypeBuilder<OwnerUnit>& t);

protected:
    OwnerUnit() = default;

    // Subclasses call this first.
    void OnCreate() override;

    // Refused while _canOwn is false or a puck is carried.
    void OwnPuck(Puck& puck);
    // Does nothing without a carried puck.
    void PushPuck(const platform::Vector3& direction, bool deafened);

    platform::Ref<platform::Transform> _puckContainer;
    bool _canOwn = true;
    platform::Ref<Puck> _owningPuck;
};
