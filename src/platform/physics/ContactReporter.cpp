#include "platform/physics/ContactReporter.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace platform {

bool ContactReporter::StillInWorld(const Collider& c, std::uint32_t epoch)
{
    return c.wantsWorld_ && c.epoch_ == epoch && c.ActiveAndEnabled() && !c.Object().Destroying();
}

void ContactReporter::Dispatch(const ContactTracker& reports)
{
    for (const ContactTracker::Touch& r : reports.Entries())
        DispatchTrigger(r, true);
    for (const ContactTracker::Touch& r : reports.Stays())
        DispatchTrigger(r, false);
    for (const ContactTracker::Touch& r : reports.Collisions())
        DispatchCollision(r);
}

// Calls hook on every enabled component of self's object while the report stands.
template <typename Hook>
void ContactReporter::Tell(const ContactTracker::Touch& r, Collider& self, Hook hook)
{
    if (!StillInWorld(*r.a, r.epochA) || !StillInWorld(*r.b, r.epochB))
        return;
    // Handlers may add components; those wait for the next report.
    told_.clear();
    for (const auto& c : self.Object().Components())
        told_.push_back(c.get());
    for (std::size_t i = 0, n = told_.size(); i < n; ++i)
        if (told_[i]->ActiveAndEnabled())
            hook(*told_[i]);
}

void ContactReporter::DispatchTrigger(const ContactTracker::Touch& r, bool enter)
{
    Tell(r, *r.a, [&](Component& c) { enter ? c.OnTriggerEnter(*r.b) : c.OnTriggerStay(*r.b); });
    Tell(r, *r.b, [&](Component& c) { enter ? c.OnTriggerEnter(*r.a) : c.OnTriggerStay(*r.a); });
}

void ContactReporter::DispatchCollision(const ContactTracker::Touch& r)
{
    const Contact forA{r.a, r.b, r.point, r.normal, r.relativeVelocity, r.impulse};
    Tell(r, *r.a, [&](Component& c) { c.OnCollision(forA); });
    const Contact forB{r.b, r.a, r.point, -r.normal, -r.relativeVelocity, r.impulse};
    Tell(r, *r.b, [&](Component& c) { c.OnCollision(forB); });
}

} // namespace platform
