#pragma once

class btDiscreteDynamicsWorld;

namespace platform {

// Sees Bullet's world just before and just after each step, with everything the
// game set on it in place: how a benchmark takes down a match's physics to step
// the same world again without the engine layer.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void BeforeStep(const btDiscreteDynamicsWorld& world, float seconds) = 0;
    virtual void AfterStep(const btDiscreteDynamicsWorld& world) = 0;
};

} // namespace platform
