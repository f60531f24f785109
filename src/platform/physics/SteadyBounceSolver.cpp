#include "platform/physics/SteadyBounceSolver.h"

#include <algorithm>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace platform {
namespace {

// Velocity of the object's material at a world point, spin included; an object that is not a rigid
// body counts as still.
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
    // What each body brings to the solve: a limit only stops what the solve
    // would add past it, never a speed the game gave the body itself.
    speedsBefore_.clear();
    for (int i = 0; i < numBodies; ++i) {
        const btRigidBody* body = btRigidBody::upcast(bodies[i]);
        speedsBefore_.push_back(body ? body->getLinearVelocity().length() : btScalar(0));
    }
    btContactSolverInfo parted = info;
    parted.m_splitImpulse = true;
    parted.m_splitImpulsePenetrationThreshold = 0;
    const btScalar residual = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, parted, debugDrawer, dispatcher);
    if (speedCaps_)
        for (int i = 0; i < numBodies; ++i) {
            btRigidBody* body = btRigidBody::upcast(bodies[i]);
            if (!body || body->isStaticOrKinematicObject())
                continue;
            const btScalar cap = std::max(speedCaps_(*body), speedsBefore_[static_cast<std::size_t>(i)]);
            const btVector3 v = body->getLinearVelocity();
            if (speedCaps_(*body) > 0 && v.length2() > cap * cap)
                body->setLinearVelocity(v * (cap / v.length()));
        }
    return residual;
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
            // Saved before either branch below overwrites a value.
            held_.push_back({&p, gap, p.m_combinedRestitution});
            // Closing at 5 with a step of 0.02 covers 0.1: a gap of 0.04 is solved as touching,
            // while a gap of 0.15 keeps its distance and loses its bounce.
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
