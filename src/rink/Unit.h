#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"

class OwnerUnit;
class Puck;

// A body on the rink that reacts to the puck: the puck hands its contacts to
// it, and it hears about collisions with units that can carry the puck. Its
// object carries a collider and a rigid body.
class Unit : public platform::Component {
public:
    platform::Rigidbody* Rigidbody() const { return _rb.Get(); }

    // Called by the puck only.
    void PuckCollision(Puck& puck);

    void OnCollision(const platform::Contact& contact) override;

    static void Describe(platform::TypeBuilder<Unit>&) {}

protected:
    Unit() = default;

    // Subclasses call this first.
    void OnCreate() override;
    virtual void OnOwnerUnitCollision(OwnerUnit& ownerUnit);

    platform::Ref<platform::Rigidbody> _rb;
    platform::Event<Puck&> OnPuckCollision;
};
