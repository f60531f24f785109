#pragma once
#include "platform/physics/ContactTracker.h"

class btCollisionDispatcher;
class btCollisionObject;

namespace platform {

class PhysicsRecords;

// Takes the touching pairs that Bullet found in a step to the contact
// tracker as touches between our colliders: the contact points of the step's
// manifolds, and the trigger pairs that the world measures itself.
class ContactCollector {
public:
    ContactCollector(const PhysicsRecords& records, ContactTracker& tracker) : records_(records), tracker_(tracker) {}

    // A trigger pair found touching at the given distance; collector is a ContactCollector.
    static void TriggerTouched(void* collector, const btCollisionObject& o0, const btCollisionObject& o1,
                               float distance);
    // Hands the step's contact points to the tracker and finishes its step.
    void Collect(btCollisionDispatcher& dispatcher);

private:
    static ContactTracker::Touch Between(Collider& c0, Collider& c1);
    // The linear velocity of the collider's body, none for a static one.
    Vector3 VelocityOf(const Collider& c) const;

    const PhysicsRecords& records_;
    ContactTracker& tracker_;
};

} // namespace platform
