#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace platform {

// Hands the trigger pairs of convex shapes to the world's own test: a
// trigger needs to know whether the two overlap, not how deep, so the cores
// are measured apart (no penetration search) and their rounded margins taken
// off. Everything else goes Bullet's way.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    using Touched = void (*)(void* world, const btCollisionObject&, const btCollisionObject&, float distance);

    TriggerAwareDispatcher(btCollisionConfiguration* configuration, void* world, Touched touched)
        : btCollisionDispatcher(configuration), world_(world), touched_(touched)
    {
        setNearCallback(&Near);
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info);

    void* world_;
    Touched touched_;
};

} // namespace platform
