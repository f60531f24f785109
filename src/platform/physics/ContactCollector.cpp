#include "platform/physics/ContactCollector.h"

#include <btBulletDynamicsCommon.h>
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"

namespace platform {

// A touch of the two colliders as they stand now, without its geometry.
ContactTracker::Touch ContactCollector::Between(Collider& c0, Collider& c1)
{
    ContactTracker::Touch t;
    t.a = &c0;
    t.b = &c1;
    t.serialA = c0.serial_;
    t.serialB = c1.serial_;
    t.epochA = c0.epoch_;
    t.epochB = c1.epoch_;
    t.trigger = c0._isTrigger || c1._isTrigger;
    return t;
}

Vector3 ContactCollector::VelocityOf(const Collider& c) const
{
    const PhysicsRecord* r = records_.Find(c.handle_);
    if (!r || r->kind != PhysicsRecord::Kind::Body)
        return Vector3(0.0f);
    return FromBt(static_cast<const btRigidBody*>(r->object.get())->getLinearVelocity());
}

void ContactCollector::TriggerTouched(void* collector, const btCollisionObject& o0, const btCollisionObject& o1,
                                      float distance)
{
    auto& self = *static_cast<ContactCollector*>(collector);
    Collider* c0 = self.records_.ColliderOf(&o0, -1);
    Collider* c1 = self.records_.ColliderOf(&o1, -1);
    if (!c0 || !c1 || c0 == c1)
        return;
    ContactTracker::Touch t = Between(*c0, *c1);
    t.distance = distance;
    t.point = FromBt((o0.getWorldTransform().getOrigin() + o1.getWorldTransform().getOrigin()) * 0.5f);
    self.tracker_.Add(t);
}

void ContactCollector::Collect(btCollisionDispatcher& dispatcher)
{
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = records_.ColliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = records_.ColliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            ContactTracker::Touch t = Between(*c0, *c1);
            t.distance = p.getDistance();
            t.impulse = p.getAppliedImpulse();
            t.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 toward body 0.
            t.normal = FromBt(p.m_normalWorldOnB);
            t.relativeVelocity = VelocityOf(*c0) - VelocityOf(*c1);
            tracker_.Add(t);
        }
    }
    tracker_.Finish();
}

} // namespace platform
