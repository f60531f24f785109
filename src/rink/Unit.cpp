/*
 * Turns raw contacts into two signals for subclasses: the OnPuckCollision event for the puck and
 * the OnOwnerUnitCollision hook for units that can carry it.
 */
#include "rink/Unit.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "platform/scene/SceneField.h"
#include "rink/OwnerUnit.h"

void Unit::OnCreate()
{
    _rb = platform::SceneField::Need(*this, GetComponent<platform::Rigidbody>(), "a Rigidbody on its object");
}

void Unit::PuckCollision(Puck& puck) { OnPuckCollision.Raise(puck); }

void Unit::OnCollision(const platform::Contact& contact)
{
    // Only the collider's own object counts, not its parents.
    if (OwnerUnit* other = contact.OtherObject().GetComponent<OwnerUnit>())
        OnOwnerUnitCollision(*other);
}

// Does nothing by default, so overriding it is optional.
void Unit::OnOwnerUnitCollision(OwnerUnit&) {}
