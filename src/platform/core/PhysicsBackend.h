#pragma once

namespace platform {

class Scene;

// The physics world as the frame loop sees it: one simulation step, then the
// contact reports of that step.
class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    virtual void Step(Scene& scene, float seconds) = 0;
    virtual void DispatchContacts(Scene& scene) = 0;
};

} // namespace platform
