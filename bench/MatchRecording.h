#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include "platform/physics/StepObserver.h"

// A match's physics taken down at Bullet's door: each object as it entered the
// world (its shape, mass, friction, bounciness, axes held), then for every step
// its length and what the game did to the world before it: bodies put in or
// taken out, poses moved (kinematic bodies, carried triggers, teleports),
// velocities set (pushes, impulses, drag) and forces applied. What the game's
// world did by itself, stepping, is not kept: a replay steps it again.
class MatchRecording : public platform::StepObserver {
public:
    enum class Kind { Static, Trigger, Kinematic, Dynamic };

    struct Entry {
        int shape = 0;  // into Shapes()
        Kind kind = Kind::Static;
        float mass = 0.0f, friction = 0.0f, restitution = 0.0f;
        btVector3 inertia{0, 0, 0};
        btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1}, gravity{0, 0, 0};
        btTransform pose = btTransform::getIdentity();
        btVector3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};
    };

    struct Change {
        enum class What { Enter, Leave, Pose, Velocity, Force };
        What what = What::Pose;
        int object = 0;  // numbered in order of entering; Enter: also into Entries()
        btTransform pose = btTransform::getIdentity();
        btVector3 linear{0, 0, 0}, angular{0, 0, 0};  // velocities, or force and torque
    };

    struct Step {
        float seconds = 0.0f;
        std::size_t changesEnd = 0;  // this step's changes end here in Changes()
    };

    void BeforeStep(const btDiscreteDynamicsWorld& world, float seconds) override;
    void AfterStep(const btDiscreteDynamicsWorld& world) override;

    const std::vector<Step>& Steps() const { return steps_; }
    const std::vector<Change>& Changes() const { return changes_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::vector<std::unique_ptr<btCollisionShape>>& Shapes() const { return shapes_; }
    double SimulatedSeconds() const { return simulated_; }
    // The changes of each kind over the match, for a look at what was replayed.
    std::size_t Count(Change::What what) const;

private:
    struct Live {
        int object = 0;
        const btCollisionShape* shape = nullptr;
        int flags = 0;
        btTransform pose;
        btVector3 velocity, angularVelocity;
        std::uint64_t seen = 0;
    };

    void Enter(const btCollisionObject& o);

    std::vector<Step> steps_;
    std::vector<Change> changes_;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::unordered_map<const btCollisionObject*, Live> live_;
    std::uint64_t stepCount_ = 0;
    double simulated_ = 0.0;
};
