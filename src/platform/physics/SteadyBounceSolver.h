#pragma once

#include <functional>
#include <vector>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace platform {

// Bullet lets a contact act while its two bodies are still up to its contact
// threshold apart, and takes that gap over the step off the bounce: two
// players meeting late in a step part up to 2 units a second slower than two
// meeting early, so how hard a hit rebounds hung on where it fell in the step.
// Here a point that closes within the step is solved as touching, so every hit
// rebounds by the bodies' bounciness alone; a point that does not close yet
// gets no bounce in this step, only the guard against passing through.
class SteadyBounceSolver : public btSequentialImpulseConstraintSolver {
public:
    // Room for far more points than a rink ever has near contact, so a step allocates nothing.
    SteadyBounceSolver()
    {
        held_.reserve(256);
        speedsBefore_.reserve(256);
    }

    // The speed limit of a dynamic body (0: none): the solve leaves it no
    // faster than that, or than it came in if it came in faster.
    using SpeedCaps = std::function<btScalar(const btCollisionObject&)>;
    void SetSpeedCaps(SpeedCaps caps) { speedCaps_ = std::move(caps); }

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;

private:
    struct Held {
        btManifoldPoint* point;
        btScalar distance;
        btScalar restitution;
    };
    std::vector<Held> held_;
    SpeedCaps speedCaps_;
    std::vector<btScalar> speedsBefore_;  // of the solve's bodies, in its order  // the points changed for this step's solve, with what they were
};

} // namespace platform
