// A body's shape is made again once for all of its colliders that changed,
// before the world next steps, casts a ray or pushes the body; meanwhile the
// colliders already count as its parts.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "support/Expect.h"

using namespace platform;

namespace {

class BodyParts : public physics_test::PhysicsTest {
protected:
    // A player of one sphere at the origin, live.
    SceneObject& Player()
    {
        SceneObject& player = Object("Player", {0, 0, 0});
        rb = &Body(player, 2.0f);
        Sphere(player, 0.5f);
        Live(player);
        return player;
    }
    Collider* HitAlongZ(float x)
    {
        const auto hit = world.Raycast({x, 0, -5}, {0, 0, 1}, 10);
        return hit ? hit->collider : nullptr;
    }

    Rigidbody* rb = nullptr;
};

TEST_F(BodyParts, ACollidersChangesShowAtTheNextRayAndItLeavesNothingBehind)
{
    SceneObject& player = Player();
    Collider& sphere = *player.GetComponent<Collider>();
    BoxCollider& stick = Box(player, {0.2f, 0.2f, 1});
    stick.SetCenter({1, 0, 0});
    EXPECT_TRUE(stick.InWorld());
    EXPECT_EQ(stick.AttachedRigidbody(), rb);
    EXPECT_EQ(HitAlongZ(1), &stick);
    EXPECT_EQ(HitAlongZ(0), &sphere);

    // Moved and then left out, all before the next ray.
    stick.SetCenter({2, 0, 0});
    EXPECT_EQ(HitAlongZ(1), nullptr);
    EXPECT_EQ(HitAlongZ(2), &stick);
    sphere.SetEnabled(false);
    EXPECT_FALSE(sphere.InWorld());
    EXPECT_EQ(HitAlongZ(0), nullptr);
    EXPECT_EQ(HitAlongZ(2), &stick);

    // A part destroyed before the body is made again is gone from the world.
    scene.Destroy(stick);
    scene.FlushDestroys();
    EXPECT_EQ(HitAlongZ(2), nullptr);
    Step();
    sphere.SetEnabled(true);
    EXPECT_EQ(HitAlongZ(0), &sphere);
}

TEST_F(BodyParts, APushRightAfterAColliderJoinsMovesTheBodyItJoined)
{
    Player();
    rb->SetVelocity({1, 0, 0});
    Box(rb->Object(), {0.2f, 0.2f, 1}).SetCenter({1, 0, 0});
    rb->AddForce({0, 0, 100});  // 100 N on 2 kg for 0.01 s
    Step();
    ExpectNear(rb->Velocity(), {1, 0, 0.5f});
}

TEST_F(BodyParts, AnObjectGoneWithItsBodyStaleLeavesTheWorldWhole)
{
    SceneObject& player = Player();
    for (int i = 1; i <= 3; ++i)
        Box(player, {0.2f, 0.2f, 0.2f}).SetCenter({static_cast<float>(i), 0, 0});
    SceneObject& wall = Object("Wall", {0, 0, 3});
    Box(wall, {10, 4, 1});
    Live(wall);
    scene.Destroy(player);
    scene.FlushDestroys();
    Step();
    EXPECT_EQ(HitAlongZ(2), wall.GetComponent<Collider>());
}

} // namespace
