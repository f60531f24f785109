/*
 * Checks which trigger and collision reports objects receive, in what order and with what data,
 * and how bodies move while colliders come and go. A typical test builds objects with the
 * fixture's helpers, makes them live, sets a velocity, steps, and compares the journal with an
 * exact list. Taking the journal empties it, so a comparison covers just the steps since the last
 * one. Order in a list counts: the kind of report comes first, then the order in which the
 * colliders joined the world. Two tests run engines of their own, because they need a fresh world
 * for each case or run.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/SceneLoader.h"
#include "support/Expect.h"

using namespace platform;
using physics_test::ContactLog;
using Strings = std::vector<std::string>;

namespace {

class ContactReports : public physics_test::PhysicsTest {};

TEST_F(ContactReports, TriggerEntryOnTheFirstStepOfAnOverlapThenAStayOnEveryLaterStep)
{
    SceneObject& zone = Object("Zone", {0, 0, 0});
    Box(zone, {1, 1, 1}, true);
    Log(zone);
    SceneObject& ball = Object("Ball", {-0.85f, 0, 0});
    Body(ball);
    Sphere(ball, 0.3f);
    Log(ball);
    Live(zone);
    Live(ball);

    // At 0.01 s a step the ball moves 0.05. Its edge starts at -0.85 + 0.3 = -0.55 and the zone's
    // face is at -0.5, so the first step only brings the surfaces level and the second overlaps
    // them by 0.05.
    ball.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Step();  // not yet overlapping: 0.05 apart
    EXPECT_EQ(Take(), Strings{});
    Step();  // the step that brings it in
    // The zone is named first because it was made live first. The extra parentheses keep the macro
    // from splitting the list at its commas.
    EXPECT_EQ(Take(), (Strings{"Zone.Enter:Ball", "Ball.Enter:Zone"}));
    Step(2);
    EXPECT_EQ(Take(), (Strings{"Zone.Stay:Ball", "Ball.Stay:Zone", "Zone.Stay:Ball", "Ball.Stay:Zone"}));

    // A trigger does not stop the body; once through, the reports end, and a
    // new overlap starts with a new entry.
    Step(40);
    // After 44 steps the ball is at -0.85 + 44 * 0.05 = 1.35, so its near edge, 1.05, is well past
    // the zone's far face at 0.5.
    EXPECT_GT(ball.Transform().Position().x, 1.0f);
    // Throws away the stays gathered during the crossing, so that the next check sees only steps
    // taken after the ball left.
    Take();
    Step(3);
    EXPECT_EQ(Take(), Strings{});
    // The velocity of 5 is still there, but one step moves the ball just 0.05 from the centre, so
    // it is surely inside when the entry is checked.
    ball.GetComponent<Rigidbody>()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"Zone.Enter:Ball", "Ball.Enter:Zone"}));
}

TEST_F(ContactReports, CollisionReportedOnceWhenAPairStartsTouchingWithPostSolverVelocities)
{
    SceneObject& wall = Object("Wall", {0, 0, 0});
    Box(wall, {1, 4, 4});
    Log(wall);
    SceneObject& ball = Object("Ball", {-1.2f, 0, 0});
    Rigidbody& rb = Body(ball);
    Sphere(ball, 0.5f);
    Log(ball);
    Live(wall);
    Live(ball);

    // Pressed against the wall for many steps: one report for each side.
    rb.SetVelocity({4, 0, 0});
    for (int i = 0; i < 60; ++i) {
        // The push adds 0.2 to the speed each step, so the ball keeps being driven into the wall.
        // Without it the pair might separate, and the test would not show that lasting contact
        // stays silent.
        rb.AddForce({20, 0, 0});
        Step();
    }
    EXPECT_EQ(Take(), (Strings{"Wall.Collision:Ball", "Ball.Collision:Wall"}));

    // The report carries the velocity the solver left: the ball has stopped
    // against the wall, it is not still closing in at 4.
    const Contact& c = ball.GetComponent<ContactLog>()->contacts.at(0);
    EXPECT_LT(std::abs(c.relativeVelocity.x), 1.0f);
    EXPECT_EQ(c.other, wall.GetComponent<Collider>());
    EXPECT_EQ(c.OtherBody(), nullptr);
    // The normal points toward the object that receives the report: the ball, left of the wall,
    // gets -x and the wall gets +x. The two sides of one contact therefore see opposite normals.
    ExpectNear(c.normal, {-1, 0, 0}, 1e-3f);
    const Contact& w = wall.GetComponent<ContactLog>()->contacts.at(0);
    ExpectNear(w.normal, {1, 0, 0}, 1e-3f);
    EXPECT_EQ(w.OtherBody(), &rb);

    // Leaving and coming back is a new contact.
    rb.SetPosition({-3, 0, 0});
    Step();
    rb.SetVelocity({4, 0, 0});
    Step(60);
    EXPECT_EQ(Take(), (Strings{"Wall.Collision:Ball", "Ball.Collision:Wall"}));
}

TEST_F(ContactReports, BouncingBallIsReportedWithTheVelocityAfterTheBounce)
{
    SceneObject& wall = Object("Wall", {0, 0, 0});
    Box(wall, {1, 4, 4}).SetBounciness(1.0f);
    SceneObject& ball = Object("Ball", {-1.2f, 0, 0});
    Rigidbody& rb = Body(ball);
    Sphere(ball, 0.5f).SetBounciness(1.0f);
    ContactLog& log = Log(ball);
    Live(wall);
    Live(ball);

    float reported = 0.0f;
    // Reads the live body inside the handler, which shows that the handler runs after the solver
    // has turned the ball round, and not just that the stored contact says so.
    log.onCollision = [&](const Contact&) { reported = rb.Velocity().x; };
    rb.SetVelocity({4, 0, 0});
    Step(30);
    // Stops the test here if the count is wrong, since the index below needs an element.
    ASSERT_EQ(log.contacts.size(), 1u);
    EXPECT_NEAR(reported, -4.0f, 0.1f);
    // Relative velocity is the receiver's minus the other's: -4 for the ball less 0 for the wall.
    EXPECT_NEAR(log.contacts[0].relativeVelocity.x, -4.0f, 0.1f);
}

// Three balls meet one wall in the same step; what the first report's handler
// does to the second ball decides whether the second ball's report still comes.
TEST_F(ContactReports, ReportsForCollidersThatLeftEarlierInTheSameDispatchAreDropped)
{
    struct Case {
        const char* name;
        std::function<void(Engine&, SceneObject&)> remove;
    };
    const Case cases[] = {
        {"deactivated", [](Engine&, SceneObject& o) { o.SetActive(false); }},
        {"collider disabled", [](Engine&, SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
        {"destroyed", [](Engine& e, SceneObject& o) { e.Destroy(o); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The engine of the previous case was unloaded at the end of its pass, and its logs may
        // have written to the shared journal while it went down.
        journal.clear();
        Engine engine;
        // This engine is not the fixture's, so its gravity has to be turned off here as well.
        engine.Physics()->SetGravity({0, 0, 0});
        Scene& s = engine.ActiveScene();
        SceneObject& wall = s.CreateObject("Wall");
        wall.AddComponent<BoxCollider>().SetSize({1, 10, 1});
        wall.AddComponent<ContactLog>(journal);
        SceneObject* balls[3];
        for (int i = 0; i < 3; ++i) {
            balls[i] = &s.CreateObject("Ball" + std::to_string(i));
            // The balls sit at y = -2, 0 and 2, too far apart to touch each other with a radius of
            // 0.5. At x = -0.98 they already overlap the wall's face at -0.5 by 0.02, so all three
            // contacts belong to one step.
            balls[i]->Transform().SetPosition({-0.98f, 2.0f * i - 2.0f, 0});
            balls[i]->AddComponent<Rigidbody>();
            balls[i]->AddComponent<SphereCollider>();
            balls[i]->AddComponent<ContactLog>(journal);
        }
        s.Create(wall);
        for (SceneObject* b : balls)
            s.Create(*b);
        // The handler runs during dispatch, when the step has already found the contacts of all
        // three balls. The reports for the second ball are thus waiting and must be checked again
        // before delivery.
        balls[0]->GetComponent<ContactLog>()->onCollision = [&](const Contact&) { test.remove(engine, *balls[1]); };
        for (SceneObject* b : balls)
            b->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
        engine.Physics()->Step(s, 0.01f);
        engine.Physics()->DispatchContacts(s);
        // Neither side hears of Ball1, not even the wall, which is still in the world. Ball2 comes
        // later in the order and is not affected.
        EXPECT_EQ(Take(), (Strings{"Wall.Collision:Ball0", "Ball0.Collision:Wall", "Wall.Collision:Ball2",
                                   "Ball2.Collision:Wall"}));
    }
}

TEST_F(ContactReports, EntriesComeBeforeStaysAndStaysBeforeCollisions)
{
    SceneObject& wide = Object("Wide", {0, 0, 0});
    Box(wide, {3, 3, 3}, true);
    SceneObject& thin = Object("Thin", {1.0f, 0, 0});
    Box(thin, {0.2f, 3, 3}, true);
    SceneObject& wall = Object("Wall", {1.62f, 0, 0});
    Box(wall, {0.2f, 3, 3});
    SceneObject& late = Object("Late", {1.2f, 0, 0});
    Box(late, {0.1f, 3, 3}, true);
    SceneObject& ball = Object("Ball", {0.9f, 0, 0});
    Body(ball);
    Sphere(ball, 0.5f);
    Log(ball);
    // Created so that the wall has the lowest serial: the kinds still come in order.
    Live(wall);
    // Thin goes live before Wide, which is why its reports precede Wide's within a kind.
    Live(thin);
    Live(wide);
    Live(ball);

    // Moving 0.15 a step, the ball reaches into the wall by the end of the first.
    ball.GetComponent<Rigidbody>()->SetVelocity({15, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"Ball.Enter:Thin", "Ball.Enter:Wide"}));
    // Late covers 1.15 to 1.25, where the ball already is, so it is entered on its first step.
    // Joining last gives it the highest serial, yet its entry leads the list because the kind
    // outranks the serial.
    Live(late);
    Step();
    EXPECT_EQ(Take(), (Strings{"Ball.Enter:Late", "Ball.Stay:Thin", "Ball.Stay:Wide", "Ball.Collision:Wall"}));
}

TEST_F(ContactReports, DisabledColliderAndInactiveObjectTakeNoPart)
{
    SceneObject& wall = Object("Wall", {0, 0, 0});
    BoxCollider& wallCollider = Box(wall, {1, 4, 4});
    Log(wall);
    SceneObject& zone = Object("Zone", {-2.5f, 0, 0});
    Box(zone, {1, 4, 4}, true);
    Log(zone);
    SceneObject& ball = Object("Ball", {-2.5f, 0, 0});
    Rigidbody& rb = Body(ball);
    Sphere(ball);
    Log(ball);
    Live(wall);
    Live(zone);
    Live(ball);
    // The ball starts inside the zone, but no step has run yet, so switching the zone off now
    // leaves no entry behind.
    zone.SetActive(false);
    wallCollider.SetEnabled(false);

    // The ball passes where the zone and the wall would be.
    rb.SetVelocity({10, 0, 0});
    Step(50);
    EXPECT_EQ(Take(), Strings{});
    EXPECT_GT(ball.Transform().Position().x, 1.0f);
    EXPECT_FALSE(wallCollider.InWorld());
    // At a height of 1.5 the ray passes above the ball, whose radius is 0.5, but would cross both
    // the zone and the wall, which reach up to 2.
    EXPECT_FALSE(world.Raycast({-5, 1.5f, 0}, {1, 0, 0}, 20));

    // Back in the world, they act again.
    zone.SetActive(true);
    wallCollider.SetEnabled(true);
    rb.SetPosition({-2.5f, 0, 0});
    Step(30);
    const Strings back = Take();
    // Guards the range below, which takes the first two reports. Stays and the wall's collision
    // may follow them.
    ASSERT_GE(back.size(), 2u);
    // The ball now comes before the zone, the reverse of the order in which they were first made
    // live: a collider that returns to the world is sorted as a newcomer.
    EXPECT_EQ(Strings(back.begin(), back.begin() + 2), (Strings{"Ball.Enter:Zone", "Zone.Enter:Ball"}));
    // The wall stops the ball's centre near -0.5 - 0.5 = -1. Unhindered, 30 steps of 0.1 would
    // have carried it to 0.5.
    EXPECT_LT(ball.Transform().Position().x, -0.9f);
}

TEST_F(ContactReports, InactiveBodyKeepsItsVelocityForItsReturn)
{
    SceneObject& ball = Object("Ball", {0, 0, 0});
    Rigidbody& rb = Body(ball);
    Sphere(ball);
    Live(ball);
    rb.SetVelocity({3, 0, 0});
    ball.SetActive(false);
    EXPECT_FALSE(rb.InWorld());
    Step(10);
    ExpectNear(ball.Transform().Position(), {0, 0, 0});
    ball.SetActive(true);
    // Ten steps at the kept speed of 3 give 3 * 0.01 * 10 = 0.3; the ten steps spent inactive add
    // nothing.
    Step(10);
    ExpectNear(ball.Transform().Position(), {0.3f, 0, 0}, 1e-4f);
}

TEST_F(ContactReports, KinematicChildFollowsItsParentAndMeetsWhatItReaches)
{
    SceneObject& carrier = Object("Carrier", {0, 0, 0});
    Rigidbody& carrierBody = Body(carrier);
    carrier.AddComponent<CapsuleCollider>();
    SceneObject& point = Object("Point", {0, 0, 1}, &carrier.Transform());
    SceneObject& puck = Object("Puck", {0, 0, 0}, &point.Transform());
    Rigidbody& puckBody = Body(puck);
    puckBody.SetIsKinematic(true);
    Sphere(puck, 0.2f);
    Log(puck);
    SceneObject& zone = Object("Zone", {5, 0, 1});
    Box(zone, {1, 4, 0.6f}, true);
    SceneObject& block = Object("Block", {2.5f, 0, 1});
    Box(block, {1, 1, 0.2f});
    Log(block);
    // Making the carrier live brings Point and Puck in with it, so neither is passed to Live on
    // its own.
    Live(carrier);
    Live(zone);
    Live(block);

    carrierBody.SetVelocity({10, 0, 0});
    Step(10);
    ExpectNear(puck.Transform().Position(), {1, 0, 1}, 1e-4f);
    // The body's own position has to agree with the transform, or contacts would be looked for
    // where the puck no longer is.
    ExpectNear(puckBody.Position(), carrier.Transform().Position() + Vector3(0, 0, 1), 1e-4f);
    // Its velocity is that of its motion.
    ExpectNear(puckBody.Velocity(), {10, 0, 0}, 1e-3f);

    // It passes through the static block (no partner for a kinematic body)
    // and enters the zone where its parent has carried it.
    for (int i = 0; i < 60 && journal.empty(); ++i)
        Step();
    // The loop ends at the first report of any kind, and Block has a log too, so a contact with
    // Block would appear here in place of the entry. The cap of 60 steps ends the loop if nothing
    // is ever reported.
    EXPECT_EQ(Take(), Strings{"Puck.Enter:Zone"});
    // The puck's edge meets the zone's face at 4.5 when its centre is at 4.3. Moving 0.1 a step,
    // it first overlaps at about 4.4, which the tolerance just admits.
    EXPECT_NEAR(puck.Transform().Position().x, 4.5f, 0.11f);
    Step();
    EXPECT_EQ(Take(), Strings{"Puck.Stay:Zone"});
}

TEST_F(ContactReports, SameRunTwiceGivesTheSameBits)
{
    auto run = [](std::vector<float>& out) {
        Engine engine;
        Scene& s = engine.ActiveScene();
        SceneObject& floor = s.CreateObject("Floor");
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        s.Create(floor);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            SceneObject& o = s.CreateObject("Ball");
            // The spacing of 1.1 in height keeps balls of diameter 1 apart at the start, while the
            // sideways shifts make them strike off centre, so the result depends on the order in
            // which contacts are solved.
            o.Transform().SetPosition({0.3f * i, 1.0f + 1.1f * i, 0.1f * i});
            bodies.push_back(&o.AddComponent<Rigidbody>());
            o.AddComponent<SphereCollider>().SetBounciness(0.5f);
            s.Create(o);
        }
        for (int i = 0; i < 300; ++i)
            engine.Frame();
        // Positions are copied out as plain numbers because the bodies go when this local engine
        // does.
        for (Rigidbody* b : bodies) {
            const Vector3 p = b->Position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
    };
    std::vector<float> first, second;
    run(first);
    run(second);
    // Compares floats exactly, with no tolerance: any difference in order or rounding between the
    // two runs fails.
    EXPECT_EQ(first, second);
}

TEST_F(ContactReports, SceneFileSetsBodiesAndColliders)
{
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Puck", "tag": "Puck", "position": [0, 0.5, 0], "components": [
            {"type": "Rigidbody", "_mass": 0.5, "_drag": 0.2, "_freezePositionY": true, "_freezeRotationX": true},
            {"type": "CylinderCollider", "_radius": 0.3, "_height": 0.1, "_bounciness": 0.8, "_friction": 0.1}]},
        {"name": "Goal", "components": [
            {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 1, 1], "_center": [0, 0.5, 0]}]},
        {"name": "Post", "components": [{"type": "CapsuleCollider", "_direction": 2, "enabled": false}]},
        {"name": "Ball", "components": [{"type": "SphereCollider", "_radius": 2}]}]})");
    // The loader returns the roots without making them live, so the loop below has to do it before
    // anything can be in the world.
    std::vector<SceneObject*> roots = SceneLoader(engine.Scenes()).BuildScene(scene, doc, "inline");
    for (SceneObject* root : roots)
        Live(*root);

    Rigidbody& rb = *scene.Find("Puck")->GetComponent<Rigidbody>();
    EXPECT_EQ(rb.Mass(), 0.5f);
    EXPECT_EQ(rb.Drag(), 0.2f);
    EXPECT_EQ(rb.FrozenPositionAxes(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(rb.FrozenRotationAxes(), (std::array<bool, 3>{true, false, false}));
    auto& puck = *scene.Find("Puck")->GetComponent<CylinderCollider>();
    EXPECT_EQ(puck.Radius(), 0.3f);
    EXPECT_EQ(puck.Height(), 0.1f);
    EXPECT_EQ(puck.Bounciness(), 0.8f);
    EXPECT_EQ(puck.Tag(), "Puck");
    EXPECT_EQ(puck.AttachedRigidbody(), &rb);
    auto& goal = *scene.Find("Goal")->GetComponent<BoxCollider>();
    EXPECT_TRUE(goal.IsTrigger());
    EXPECT_EQ(goal.Size(), Vector3(2, 1, 1));
    EXPECT_EQ(goal.Center(), Vector3(0, 0.5f, 0));
    // Its object was made live like the others; the false "enabled" entry alone keeps this
    // collider out.
    EXPECT_FALSE(scene.Find("Post")->GetComponent<CapsuleCollider>()->InWorld());
    EXPECT_EQ(scene.Find("Post")->GetComponent<CapsuleCollider>()->Direction(), 2);
    EXPECT_EQ(scene.Find("Ball")->GetComponent<SphereCollider>()->Radius(), 2.0f);

    // The frozen height holds against an impulse.
    rb.AddForce({1, 5, 0}, ForceMode::Impulse);
    // An impulse of 1 on a mass of 0.5 gives a speed of 2 along x. Along y it would give 10, but
    // that axis is frozen. The velocity is read with no step in between, so an impulse acts at
    // once.
    ExpectNear(rb.Velocity(), {2, 0, 0});
}

} // namespace
