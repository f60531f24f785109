#include "platform/physics/SteadyBounceSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace platform {
namespace {

btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

} // namespace

btScalar SteadyBounceSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                        btDispatcher* dispatcher)
{
    // Bodies found overlapping are parted by moving them, never by speed:
    // Bullet would fold a shallow overlap into the bounce, and a puck caught
    // a few hundredths inside a board came off faster than it went in.
    btContactSolverInfo parted = info;
    parted.m_splitImpulse = true;
    parted.m_splitImpulsePenetrationThreshold = 0;
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, parted, debugDrawer, dispatcher);
}

void SteadyBounceSolver::convertContacts(btPersistentManifold** manifolds, int count,
                                         const btContactSolverInfo& info)
{
    held_.clear();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold& m = *manifolds[i];
        for (int j = 0; j < m.getNumContacts(); ++j) {
            btManifoldPoint& p = m.getContactPoint(j);
            const btScalar gap = p.getDistance();
            if (gap <= 0)
                continue;
            // The normal points from body 1 toward body 0.
            const btScalar closing = (VelocityAt(m.getBody1(), p.getPositionWorldOnB()) -
                                      VelocityAt(m.getBody0(), p.getPositionWorldOnA()))
                                         .dot(p.m_normalWorldOnB);
            held_.push_back({&p, gap, p.m_combinedRestitution});
            if (closing * info.m_timeStep >= gap)
                p.m_distance1 = 0;
            else
                p.m_combinedRestitution = 0;
        }
    }
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    for (const Held& h : held_) {
        h.point->m_distance1 = h.distance;
        h.point->m_combinedRestitution = h.restitution;
    }
}

} // namespace platform
