#include "platform/physics/TriggerAwareDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include "platform/physics/UprightDistance.h"

namespace platform {

void TriggerAwareDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info)
{
    auto& self = static_cast<TriggerAwareDispatcher&>(base);
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    if (!trigger || !s0->isConvex() || !s1->isConvex()) {
        defaultNearCallback(pair, base, info);
        return;
    }
    if (!self.needsCollision(o0, o1))
        return;
    const auto* c0 = static_cast<const btConvexShape*>(s0);
    const auto* c1 = static_cast<const btConvexShape*>(s1);
    const float margins = c0->getMargin() + c1->getMargin();
    // Upright shapes have their gap in closed form; the rest is searched for.
    float cores = 0.0f;
    if (const std::optional<float> upright = UprightCoreDistance(*o0, *o1)) {
        cores = *upright;
    } else {
        btGjkEpaSolver2::sResults result;
        const btTransform& t0 = o0->getWorldTransform();
        const btTransform& t1 = o1->getWorldTransform();
        if (btGjkEpaSolver2::Distance(c0, t0, c1, t1, t1.getOrigin() - t0.getOrigin(), result))
            cores = result.distance;
    }
    const float distance = cores > 0.0f ? cores - margins : -margins;
    // Bullet keeps a pair's points up to this far apart; so does the trigger.
    if (distance < gContactBreakingThreshold)
        self.touched_(self.world_, *o0, *o1, distance);
}

} // namespace platform
