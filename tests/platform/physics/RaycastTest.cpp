#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/Expect.h"

using namespace platform;

namespace {

class Raycasts : public physics_test::PhysicsTest {};

TEST_F(Raycasts, NearestColliderWithinTheDistanceTriggersIncluded)
{
    SceneObject& goal = Object("Goal", {0, 0, 5});
    goal.SetTag("Gates");
    Collider& goalTrigger = Box(goal, {4, 2, 1}, true);
    SceneObject& wall = Object("Wall", {0, 0, 8});
    Box(wall, {10, 2, 1});
    Live(goal);
    Live(wall);

    // The direction has length 2, yet the hit is expected at 4.5, the goal's near face at 5 - 0.5.
    // The length of the direction therefore scales neither the distance nor the reach.
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 2}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &goalTrigger);
    EXPECT_TRUE(hit->collider->CompareTag("Gates"));
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    ExpectNear(hit->point, {0, 0, 4.5f}, 1e-3f);
    ExpectNear(hit->normal, {0, 0, -1}, 1e-3f);

    // The reach of 4.4 ends 0.1 short of that face. The next two rays point away from everything
    // and nowhere at all; a zero direction gives no hit.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 100));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100));
    // Past the end of the trigger the wall is next.
    hit = world.Raycast({0, 0, 6}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.GetComponent<Collider>());
}

TEST_F(Raycasts, NeverTheColliderTheRayStartsInside)
{
    SceneObject& puck = Object("Puck", {0, 0, 0});
    Body(puck);
    puck.AddComponent<CylinderCollider>().SetRadius(0.3f);
    SceneObject& zone = Object("Zone", {0, 0, 0});
    Box(zone, {10, 10, 10}, true);
    SceneObject& post = Object("Post", {0, 0, 3});
    post.AddComponent<CapsuleCollider>();
    Live(puck);
    Live(zone);
    Live(post);

    // The ray starts inside both the puck and the zone, so both are passed over, the solid one as
    // well as the trigger. The post's surface is at 3 - 0.5 = 2.5.
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, post.GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    // From outside, the same zone is hit.
    const auto outside = world.Raycast({0, 0, -20}, {0, 0, 1}, 20);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->collider, zone.GetComponent<Collider>());
}

TEST_F(Raycasts, ReportsTheRightColliderOfABodyWithSeveralAndSeesMovedStatics)
{
    SceneObject& player = Object("Player", {0, 0, 0});
    Body(player);
    Collider& body = Sphere(player, 0.5f);
    Collider& stick = Box(player, {0.2f, 0.2f, 1});
    // The stick covers x from 0.9 to 1.1 and the sphere ends at 0.5, so a ray at x = 1 or x = 0
    // can meet only one of the body's two colliders.
    stick.SetCenter({1, 0, 0});
    SceneObject& sign = Object("Sign", {0, 0, 10});
    Box(sign, {1, 1, 1});
    Live(player);
    Live(sign);

    auto hit = world.Raycast({1, 0, -5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &stick);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    hit = world.Raycast({0, 0, -5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &body);

    // A static collider moved by the game is found where it now is.
    sign.Transform().SetPosition({5, 0, 0});
    hit = world.Raycast({5, 0, -5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sign.GetComponent<Collider>());
}

TEST(ColliderContains, EachShapeAnswersForPointsJustInsideAndJustOutside)
{
    Engine engine;
    Scene& scene = engine.ActiveScene();
    SceneObject& o = scene.CreateObject("Shapes");
    o.Transform().SetPosition({10, 0, 0});
    o.Transform().SetRotation(Euler(0, 90, 0));
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({2, 4, 6});
    box.SetCenter({0, 1, 0});
    auto& sphere = o.AddComponent<SphereCollider>();
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetDirection(0);
    auto& cylinder = o.AddComponent<CylinderCollider>();
    cylinder.SetHeight(0.2f);
    scene.Create(o);

    struct Case {
        Collider* collider;
        Vector3 local;
        bool inside;
    };
    const Case cases[] = {
        {&box, {0.99f, 2.99f, 2.99f}, true},  {&box, {1.01f, 1, 0}, false},   {&box, {0, -1.01f, 0}, false},
        {&sphere, {0, 0.49f, 0}, true},       {&sphere, {0.36f, 0.36f, 0}, false},
        {&capsule, {0.9f, 0, 0.2f}, true},    {&capsule, {0.99f, 0, 0}, true}, {&capsule, {1.01f, 0, 0}, false},
        {&capsule, {0, 0.51f, 0}, false},     {&capsule, {0.9f, 0.3f, 0.3f}, false},
        {&cylinder, {0.49f, 0.09f, 0}, true}, {&cylinder, {0, 0.11f, 0}, false}, {&cylinder, {0.4f, 0, 0.4f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ComponentRegistry::Instance().NameOf(*c.collider) + " at " + std::to_string(c.local.x) + "," + std::to_string(c.local.y) +
                     "," + std::to_string(c.local.z));
        EXPECT_EQ(c.collider->Contains(o.Transform().TransformPoint(c.local)), c.inside);
    }
}

} // namespace
