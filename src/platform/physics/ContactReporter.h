#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/physics/ContactTracker.h"

namespace platform {

class Component;

// Tells the components of both colliders' objects of a step's reports, in the
// tracker's order: trigger entries, trigger stays, then collisions. A report
// whose collider left the world earlier in the same dispatch (disabled,
// deactivated or destroyed) is dropped.
class ContactReporter {
public:
    // Room to tell an object of this many components without allocating.
    void Reserve(std::size_t components) { told_.reserve(components); }
    void Dispatch(const ContactTracker& reports);

private:
    // Whether the collider is still in the world it was in when the report was made.
    static bool StillInWorld(const Collider& c, std::uint32_t epoch);
    template <typename Hook>
    void Tell(const ContactTracker::Touch& r, Collider& self, Hook hook);
    void DispatchTrigger(const ContactTracker::Touch& r, bool enter);
    void DispatchCollision(const ContactTracker::Touch& r);

    std::vector<Component*> told_;  // the components being told of one report
};

} // namespace platform
