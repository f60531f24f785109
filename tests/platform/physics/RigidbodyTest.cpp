#include <cmath>
#include <string>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/SceneLoader.h"
#include "support/Expect.h"

using namespace platform;

namespace {

class Bodies : public physics_test::PhysicsTest {
protected:
    Rigidbody& Ball(const Vector3& position = {0, 0, 0}, float mass = 2.0f)
    {
        SceneObject& o = Object("Ball", position);
        Rigidbody& rb = Body(o, mass);
        Sphere(o);
        Live(o);
        return rb;
    }
};

TEST_F(Bodies, ImpulseChangesVelocityAtOnceForceOverTheNextStep)
{
    Rigidbody& rb = Ball();
    rb.SetVelocity({1, 0, 0});
    rb.AddForce({4, 0, 0}, ForceMode::Impulse);  // added to the velocity, not replacing it
    ExpectNear(rb.Velocity(), {3, 0, 0});

    rb.AddForce({0, 0, 100});  // 100 N on 2 kg for 0.01 s
    ExpectNear(rb.Velocity(), {3, 0, 0});
    Step();
    ExpectNear(rb.Velocity(), {3, 0, 0.5f});
    Step();  // a force lasts one step
    ExpectNear(rb.Velocity(), {3, 0, 0.5f});
    ExpectNear(rb.Position(), {0.06f, 0, 0.01f}, 1e-5f);
    ExpectNear(rb.Object().Transform().Position(), rb.Position());
}

TEST_F(Bodies, KinematicAndOutOfWorldBodiesTakeNoForces)
{
    Rigidbody& rb = Ball();
    rb.SetIsKinematic(true);
    rb.AddForce({10, 0, 0}, ForceMode::Impulse);
    rb.SetVelocity({5, 0, 0});
    Step();
    ExpectNear(rb.Velocity(), {0, 0, 0});
    rb.SetIsKinematic(false);
    rb.Object().SetActive(false);
    rb.AddForce({10, 0, 0}, ForceMode::Impulse);
    rb.Object().SetActive(true);
    ExpectNear(rb.Velocity(), {0, 0, 0});
}

TEST_F(Bodies, FrozenAxesHoldAgainstVelocitiesGravityAndBlows)
{
    world.SetGravity({0, -9.81f, 0});
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Player", "components": [
        {"type": "Rigidbody", "_freezePositionY": true, "_freezeRotationX": true, "_freezeRotationZ": true},
        {"type": "CapsuleCollider"}]}]})");
    SceneObject& player = *SceneLoader(engine.Scenes()).BuildScene(scene, doc, "inline").at(0);
    Live(player);
    Rigidbody& rb = *player.GetComponent<Rigidbody>();
    rb.SetVelocity({1, 5, 0});
    ExpectNear(rb.Velocity(), {1, 0, 0});

    // A heavy ball strikes the top of the capsule from the side: a free
    // capsule would tip over; this one slides and may turn about y only.
    SceneObject& ball = Object("Ball", {2.9f, 0.8f, 0.2f});
    Rigidbody& ballBody = Body(ball, 5.0f);
    ballBody.SetUseGravity(false);
    Sphere(ball, 0.3f);
    Live(ball);
    ballBody.SetVelocity({-8, 0, 0});
    Step(100);
    EXPECT_EQ(rb.Position().y, 0.0f);
    ExpectNear(player.Transform().Up(), {0, 1, 0}, 1e-4f);
    EXPECT_LT(rb.Velocity().x, 0.0f);
}

TEST_F(Bodies, DragActsPerSecondOfGameTimeWhateverTheStep)
{
    Rigidbody& rb = Ball();
    rb.SetDrag(2.0f);
    rb.SetVelocity({10, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(rb.Velocity().x, 10.0f / 1.02f);

    // One second at the normal step and at the slow-motion step of 0.002 s.
    rb.SetVelocity({10, 0, 0});
    Step(100);
    const float normal = rb.Velocity().x;
    rb.SetVelocity({10, 0, 0});
    for (int i = 0; i < 500; ++i) {
        world.Step(scene, 0.002f);
        world.DispatchContacts(scene);
    }
    EXPECT_NEAR(rb.Velocity().x, normal, normal * 0.02f);
    EXPECT_NEAR(normal, 10.0f * std::exp(-2.0f), 0.1f);
}

// A ball thrown at a wall rebounds at its bounciness times the speed it came
// in at, whether the hit falls early or late in a physics step, and also at
// the slow-motion step, where a late hit once took all of the rebound.
TEST_F(Bodies, ReboundSpeedDoesNotHangOnWhereInTheStepTheHitFalls)
{
    SceneObject& wall = Object("Wall", {0, 0, 0});
    Box(wall, {1, 4, 4}).SetBounciness(1.0f);
    Live(wall);
    const float bounciness = 0.8f;
    const float speed = 5.0f;
    SceneObject& ball = Object("Ball", {-5, 0, 0});
    Rigidbody& rb = Body(ball, 1.0f);
    Sphere(ball).SetBounciness(bounciness);
    Live(ball);
    for (const float step : {0.01f, 0.002f}) {
        for (int phase = 0; phase < 10; ++phase) {
            SCOPED_TRACE("step " + std::to_string(step) + ", phase " + std::to_string(phase));
            // Spread the starting gap over one step's travel.
            const float gap = 0.2f + speed * step * static_cast<float>(phase) / 10.0f;
            rb.SetPosition({-1.0f - gap, 0, 0});
            rb.SetVelocity({speed, 0, 0});
            for (int i = 0; i < static_cast<int>(0.3f / step); ++i) {
                world.Step(scene, step);
                world.DispatchContacts(scene);
            }
            EXPECT_LT(rb.Velocity().x, 0.0f) << "the ball came back";
            // Never weaker; a hit found overlapping is pushed out a little faster.
            EXPECT_GE(-rb.Velocity().x, 0.98f * bounciness * speed);
            EXPECT_LE(-rb.Velocity().x, 1.2f * bounciness * speed);
        }
    }
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity)
{
    Rigidbody& rb = Ball();
    rb.SetVelocity({1, 0, 0});
    rb.Object().Transform().SetPosition({5, 0, 0});
    rb.Object().Transform().SetRotation(Euler(0, 90, 0));
    Step();
    ExpectNear(rb.Position(), {5.01f, 0, 0}, 1e-5f);
    EXPECT_NEAR(glm::dot(rb.Rotation() * kForward, kRight), 1.0f, 1e-5f);

    rb.SetPosition({-3, 0, 0});
    ExpectNear(rb.Position(), {-3, 0, 0});
    ExpectNear(rb.Object().Transform().Position(), {-3, 0, 0});
    rb.SetRotation(Identity());
    EXPECT_NEAR(glm::dot(rb.Rotation() * kForward, kForward), 1.0f, 1e-5f);
    ExpectNear(rb.Velocity(), {1, 0, 0});
}

// A kinematic body's velocity is the motion of its transform, which others
// feel (a halfback's sweep); set free, it keeps none of it, spin included,
// in the world or out of it. A body moving on its own keeps its motion
// through a rebuild of its record.
TEST_F(Bodies, ReleasedKinematicBodyStartsAtRestAndAFreeOneKeepsItsMotion)
{
    for (const bool outOfWorld : {false, true}) {
        SCOPED_TRACE(outOfWorld ? "set free out of the world" : "set free in the world");
        const float z = outOfWorld ? 5.0f : 0.0f;  // apart, so they never meet
        Rigidbody& rb = Ball({0, 0, z});
        rb.SetIsKinematic(true);
        for (int i = 1; i <= 5; ++i) {
            rb.Object().Transform().SetPosition({0.02f * i, 0, z});
            rb.Object().Transform().SetRotation(Euler(0, 10.0f * i, 0));
            Step();
        }
        ExpectNear(rb.Velocity(), {2, 0, 0}, 1e-3f);
        ASSERT_GT(std::abs(rb.AngularVelocity().y), 1.0f);
        rb.Object().SetActive(!outOfWorld);
        rb.SetIsKinematic(false);
        rb.Object().SetActive(true);
        ExpectNear(rb.Velocity(), {0, 0, 0});
        ExpectNear(rb.AngularVelocity(), {0, 0, 0});
        Step(10);
        ExpectNear(rb.Position(), {0.1f, 0, z}, 1e-5f);

        rb.SetVelocity({1, 0, 0});
        rb.SetMass(3.0f);  // rebuilds the body
        ExpectNear(rb.Velocity(), {1, 0, 0});
    }
}

TEST_F(Bodies, SpinKeepsToItsFreeAxesAndSlowsWithAngularDrag)
{
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Puck", "components": [
        {"type": "Rigidbody", "_angularDrag": 1, "_freezeRotationX": true, "_freezeRotationZ": true},
        {"type": "CylinderCollider", "_radius": 0.2, "_height": 0.1}]}]})");
    SceneObject& puck = *SceneLoader(engine.Scenes()).BuildScene(scene, doc, "inline").at(0);
    Live(puck);
    Rigidbody& rb = *puck.GetComponent<Rigidbody>();
    rb.SetAngularVelocity({1, 2, 3});
    ExpectNear(rb.AngularVelocity(), {0, 2, 0});
    Step();
    ExpectNear(rb.AngularVelocity(), {0, 2.0f / 1.01f, 0}, 1e-5f);
    ExpectNear(puck.Transform().Up(), {0, 1, 0}, 1e-5f);
    // Out of the world the spin waits for the body's return.
    puck.SetActive(false);
    rb.SetAngularVelocity({0, 5, 0});
    puck.SetActive(true);
    ExpectNear(rb.AngularVelocity(), {0, 5, 0});
}

TEST_F(Bodies, MassChangeKeepsTheMotionAndScalesLaterImpulses)
{
    Rigidbody& rb = Ball();
    rb.SetVelocity({1, 0, 0});
    rb.SetMass(4.0f);
    ExpectNear(rb.Velocity(), {1, 0, 0});
    rb.AddForce({0, 0, 2}, ForceMode::Impulse);
    ExpectNear(rb.Velocity(), {1, 0, 0.5f});
}

// A puck carried into a holder that is switched off (a player's hidden stick)
// is out of play: nothing hits it there. Carried out again it is back in the
// world where it is; destroyed there, or unloaded with the scene, nothing is
// left of it to hit.
TEST_F(Bodies, ABodyInAnInactiveHolderIsOutOfTheWorld)
{
    enum class Then { CarriedOut, Destroyed, Unloaded };
    for (const Then then : {Then::CarriedOut, Then::Destroyed, Then::Unloaded}) {
        SCOPED_TRACE(static_cast<int>(then));
        SceneObject& stick = Object("Stick", {0, 0, 3});
        SceneObject& puck = Object("Puck", {0, 0, 3});
        Body(puck).SetIsKinematic(true);
        puck.AddComponent<CylinderCollider>().SetRadius(0.3f);
        Live(stick);
        Live(puck);
        ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10));
        stick.SetActive(false);
        puck.Transform().SetParent(&stick.Transform(), false);
        engine.Frame();
        EXPECT_FALSE(puck.ActiveInHierarchy());
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10));
        if (then == Then::CarriedOut)
            puck.Transform().SetParent(nullptr, true);
        else if (then == Then::Destroyed)
            scene.Destroy(puck);
        else
            scene.Unload();
        engine.Frame();
        EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value(), then == Then::CarriedOut);
        if (then != Then::Unloaded) {
            scene.Destroy(stick);
            if (then == Then::CarriedOut)
                scene.Destroy(puck);
        }
        engine.Frame();
    }
}

// A piece of debris flying at what stands in its way: it stops at a
// collider without a body, and passes through a body, a kinematic one and
// another piece as if they were not there (nor does it move them).
TEST_F(Bodies, DebrisMeetsOnlyWhatHasNoBody)
{
    struct Case {
        const char* name;
        bool body, kinematic, debris;
        bool stops;
    };
    const Case cases[] = {
        {"a still collider", false, false, false, true},
        {"a body", true, false, false, false},
        {"a kinematic body", true, true, false, false},
        {"another piece", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Unload();
        SceneObject& wall = Object("Wall", {1, 0, 0});
        Box(wall, {0.2f, 2, 2});
        Rigidbody* wallBody = c.body ? &Body(wall, 5.0f) : nullptr;
        if (wallBody) {
            wallBody->SetIsKinematic(c.kinematic);
            wallBody->SetDebris(c.debris);
        }
        Live(wall);
        SceneObject& piece = Object("Piece", {0, 0, 0});
        Box(piece, {0.2f, 0.2f, 0.2f});
        Rigidbody& rb = Body(piece, 0.1f);
        rb.SetDebris(true);
        Live(piece);
        rb.SetVelocity({4, 0, 0});
        Step(60);
        EXPECT_EQ(rb.Position().x < 1.0f, c.stops) << "the piece at " << rb.Position().x;
        if (wallBody) {
            EXPECT_NEAR(wallBody->Position().x, 1.0f, 1e-4f) << "the wall was moved";
        }
    }
}

} // namespace
