// One simulated minute of the rink test scene (6,000 physics steps of 0.01 s)
// with the game's components running, next to Bullet stepping the same
// bodies on its own. Both get the same kicks every two seconds: the players
// skate toward the puck and the puck is shot at the goal, so that bodies keep
// meeting each other, the boards and the goal. "ratio" is the game's time
// over Bullet's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include "BareBulletWorld.h"
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/AxialCollider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneLoader.h"
#include "rink/Gates.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {

using platform::Vector3;

constexpr int kSteps = 6000;
constexpr float kStep = 0.01f;
// 6,000 / 200 gives 30 kicks, numbered 0 to 29, on both sides.
constexpr int kKickEvery = 200;  // steps

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// Counts the physics steps of the game's run.
class StepCounter : public platform::Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

// The rink test scene, live, in an engine at 60 frames per second.
struct GameRink {
    // Loads the scene, adds the counter and runs one frame before any measuring, so that Kick can
    // rely on the components being ready.
    GameRink()
    {
        platform::EngineSettings settings;
        settings.assetsDir = HOCKEY_SOURCE_ASSETS;
        engine = std::make_unique<platform::Engine>(settings);
        const std::string file = HOCKEY_SOURCE_ASSETS "/scenes/RinkTest.json";
        platform::Scene& scene = engine->ActiveScene();
        for (platform::SceneObject* root :
             platform::SceneLoader(engine->Scenes()).BuildScene(scene, platform::SceneLoader::ReadJsonFile(file), file))
            scene.Create(*root);
        platform::SceneObject& counting = scene.CreateObject("StepCounter");
        counter = &counting.AddComponent<StepCounter>();
        scene.Create(counting);
        engine->Frame();  // readiness
        // Steps taken by the warm-up frame are dropped, so the minute counts from zero.
        counter->steps = 0;
    }

    // The players' and the shooters' part, as controllers would play it.
    void Kick(int kick)
    {
        // The scene must hold a puck, gates and both players, since none of these pointers is
        // checked.
        Puck& puck = *Puck::Instance();
        const Vector3 goal = Gates::Instance()->Transform().Position();
        for (Player* player : {Player::User(), Player::Bot()}) {
            const Vector3 at = player->Transform().Position();
            // A player with the puck is pushed toward the goal, one without it toward the puck.
            // Height is left out so that the push stays level.
            if (player->OwningPuck()) {
                player->AddPushForce(platform::Normalized(Vector3(goal.x - at.x, 0, goal.z - at.z)));
            } else {
                const Vector3 to = puck.Transform().Position() - at;
                player->AddPushForce(platform::Normalized(Vector3(to.x, 0, to.z)));
            }
        }
        // Shots fall on even kicks only, and one is skipped while the puck is kinematic or
        // inactive. The bare rink shoots without this condition.
        if (kick % 2 == 0 && !puck.Rigidbody()->IsKinematic() && puck.Object().ActiveSelf())
            puck.Rigidbody()->SetVelocity(platform::RotateAboutY(platform::kForward, 37.0f * kick) * 10.0f);
    }

    // Frames until the physics has taken kSteps steps.
    int Minute()
    {
        int kicks = 0;
        while (counter->steps < kSteps) {
            // A frame at 60 per second can hold two steps of 0.01 s, so the count may jump from
            // 199 to 201; an equality test would miss that kick. For the same reason the run may
            // end slightly past 6,000.
            if (counter->steps >= kicks * kKickEvery)
                Kick(kicks++);
            engine->Frame();
        }
        return counter->steps;
    }

    std::unique_ptr<platform::Engine> engine;
    // Points into the scene owned by the engine, so it is valid only as long as that scene stays
    // loaded.
    StepCounter* counter = nullptr;
};

// The same bodies in a bare Bullet world: shapes, masses, frozen axes and
// materials read from the loaded scene; drag as Bullet's damping.
struct BareRink : BareBulletWorld {
    explicit BareRink(platform::Scene& scene)
    {
        for (platform::Collider* c : scene.FindAll<platform::Collider>())
            Add(*c);
    }

    static std::unique_ptr<btCollisionShape> Shape(const platform::Collider& c)
    {
        const platform::ColliderShape s = c.Shape();
        btVector3 half(s.radius, s.radius, s.radius);
        half[s.axis] = s.height * 0.5f;
        switch (s.kind) {
        case platform::ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(Bt(s.size * 0.5f));
        case platform::ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case platform::ColliderShape::Kind::Capsule:
            return std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
        case platform::ColliderShape::Kind::Cylinder: return std::make_unique<btCylinderShape>(half);
        case platform::ColliderShape::Kind::Plane: return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
        }
        return nullptr;
    }

    void Add(platform::Collider& c)
    {
        platform::Transform& t = c.Transform();
        const platform::Quaternion q = t.Rotation();
        // Bullet centres a shape on its object's origin, so the collider's offset, turned by the
        // rotation, goes into the position.
        const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), Bt(t.Position() + q * c.Center()));
        // Stored before use because the Bullet object holds only a raw pointer to it.
        shapes.push_back(Shape(c));
        platform::Rigidbody* rb = c.Object().GetComponent<platform::Rigidbody>();
        // Triggers take this path even on an object with a rigid body, so they stay at the pose
        // they were copied with.
        if (!rb || c.IsTrigger()) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(pose);
            object->setFriction(c.Friction());
            object->setRestitution(c.Bounciness());
            object->setCollisionFlags(c.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                    : btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
            return;
        }
        btVector3 inertia(0, 0, 0);
        shapes.back()->calculateLocalInertia(rb->Mass(), inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rb->Mass(), nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = c.Friction();
        info.m_restitution = c.Bounciness();
        // Close to the game's drag over a second: (1 - d) = 1 / (1 + drag x step) ^ steps.
        info.m_linearDamping = 1.0f - std::pow(1.0f + rb->Drag() * kStep, -1.0f / kStep);
        // An angular drag of 5 gives 1.05 ^ -100, about 0.008, so the damping is about 0.992 and
        // nearly all spin is gone after a second.
        info.m_angularDamping = 1.0f - std::pow(1.0f + rb->AngularDrag() * kStep, -1.0f / kStep);
        auto body = std::make_unique<btRigidBody>(info);
        const auto p = rb->FrozenPositionAxes();
        const auto r = rb->FrozenRotationAxes();
        // A frozen axis turns into factor 0 and a free one into 1: with only y frozen, the factor
        // is (1, 0, 1).
        body->setLinearFactor(btVector3(!p[0], !p[1], !p[2]));
        body->setAngularFactor(btVector3(!r[0], !r[1], !r[2]));
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        // Every solid body without a Puck component counts as a player and is steered by Kick,
        // which also needs the puck to have been found.
        if (c.Object().GetComponent<Puck>())
            puck = body.get();
        else
            players.push_back(body.get());
        objects.push_back(std::move(body));
    }

    void Kick(int kick)
    {
        for (btRigidBody* player : players) {
            const btVector3 to = puck->getWorldTransform().getOrigin() - player->getWorldTransform().getOrigin();
            const btVector3 flat(to.x(), 0, to.z());
            // Sets the speed outright, where the game's side applies a push force. A player right
            // over the puck is stopped, because a zero vector has no direction.
            player->setLinearVelocity(flat.length() > 1e-5f ? flat.normalized() * 5.0f : btVector3(0, 0, 0));
        }
        if (kick % 2 == 0)
            puck->setLinearVelocity(Bt(platform::RotateAboutY(platform::kForward, 37.0f * kick) * 10.0f));
    }

    int Minute()
    {
        for (int i = 0; i < kSteps; ++i) {
            if (i % kKickEvery == 0)
                Kick(i / kKickEvery);
            // Zero substeps make each call one full step of 0.01 s, so exactly 6,000 are taken.
            world.stepSimulation(kStep, 0, kStep);
        }
        return kSteps;
    }

    btRigidBody* puck = nullptr;
    std::vector<btRigidBody*> players;
};

void RinkMinuteGame(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the engine and loading the scene are kept out of the measured time.
        state.PauseTiming();
        GameRink rink;
        state.ResumeTiming();
        benchmark::DoNotOptimize(rink.Minute());
    }
}
BENCHMARK(RinkMinuteGame)->Unit(benchmark::kMillisecond);

void RinkMinuteBullet(benchmark::State& state)
{
    // Built once and never played, so every iteration copies the same starting poses.
    GameRink source;
    for (auto _ : state) {
        state.PauseTiming();
        BareRink rink(source.engine->ActiveScene());
        state.ResumeTiming();
        benchmark::DoNotOptimize(rink.Minute());
    }
}
BENCHMARK(RinkMinuteBullet)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration; the counters give each side's time and the ratio.
void RinkMinuteRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double game = 0.0;
    double bullet = 0.0;
    for (auto _ : state) {
        GameRink rink;
        // Copied before the game's minute runs; afterwards the bodies would start from wherever
        // play had left them.
        BareRink bare(rink.engine->ActiveScene());
        const auto a = Clock::now();
        benchmark::DoNotOptimize(rink.Minute());
        // This reading ends the game's span and starts Bullet's.
        const auto b = Clock::now();
        benchmark::DoNotOptimize(bare.Minute());
        const auto c = Clock::now();
        game += std::chrono::duration<double, std::milli>(b - a).count();
        bullet += std::chrono::duration<double, std::milli>(c - b).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game / n;
    state.counters["bullet_ms"] = bullet / n;
    // A ratio of the totals, not a mean of ratios per iteration: 300 ms against 100 ms gives 3,
    // and longer iterations weigh more.
    state.counters["ratio"] = game / bullet;
}
BENCHMARK(RinkMinuteRatio)->Unit(benchmark::kMillisecond);

} // namespace
