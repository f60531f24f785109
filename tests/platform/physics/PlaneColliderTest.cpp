#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/scene/SceneLoader.h"
#include "support/Expect.h"

using namespace platform;
using Strings = std::vector<std::string>;

namespace {

class Ground : public physics_test::PhysicsTest {
protected:
    Ground() { world.SetGravity({0, -9.81f, 0}); }

    SceneObject& Ice(const Vector3& rotation = {0, 0, 0})
    {
        SceneObject& ice = Object("Ice", {0, -0.5f, 0});
        ice.Transform().SetRotation(Euler(rotation.x, rotation.y, rotation.z));
        ice.AddComponent<PlaneCollider>().SetCenter({0, 0.5f, 0});
        Log(ice);
        Live(ice);
        return ice;
    }

    // A body held on the ice as the players are, built from a scene entry.
    SceneObject& Held(const std::string& name, const Vector3& position)
    {
        const auto doc = nlohmann::json::parse(R"({"objects": [{"name": ")" + name + R"(", "components": [
            {"type": "Rigidbody", "_freezePositionY": true, "_freezeRotationX": true, "_freezeRotationZ": true},
            {"type": "SphereCollider", "_radius": 0.5}]}]})");
        SceneObject& o = *SceneLoader(engine.Scenes()).BuildScene(scene, doc, "inline").at(0);
        o.Transform().SetPosition(position);
        Log(o);
        Live(o);
        return o;
    }
};

TEST_F(Ground, FreeBodyLandsOnTheIceAndIsReportedOnce)
{
    Ice();
    SceneObject& coin = Object("Coin", {3, 1, -40});  // far outside any rink: the ice has no edge
    Body(coin);
    Sphere(coin, 0.25f);
    Log(coin);
    Live(coin);
    Step(150);
    EXPECT_NEAR(coin.Transform().Position().y, 0.25f, 0.02f);
    EXPECT_EQ(Take(), (Strings{"Ice.Collision:Coin", "Coin.Collision:Ice"}));
}

TEST_F(Ground, HeldBodyNeverMeetsLevelIceButMeetsTiltedIce)
{
    Ice();
    // Sunk half into the ice, sliding across it: no report, no braking.
    SceneObject& player = Held("Player", {0, 0, 0});
    player.GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    Step(20);
    EXPECT_EQ(Take(), Strings{});
    ExpectNear(player.GetComponent<Rigidbody>()->Velocity(), {2, 0, 0});

    // On a slope the same body could run into the ground, so it meets it
    // (an endless slope would cut the first player too: it goes first).
    player.SetActive(false);
    SceneObject& slope = Object("Slope", {0, 0, 10});
    slope.Transform().SetRotation(Euler(0, 0, 30));
    slope.AddComponent<PlaneCollider>();
    Log(slope);
    Live(slope);
    Held("Skier", {0, 0, 10});
    Step();
    EXPECT_EQ(Take(), (Strings{"Slope.Collision:Skier", "Skier.Collision:Slope"}));
}

TEST_F(Ground, RaysHitTheIceAndPointsBelowItAreInside)
{
    const SceneObject& ice = Ice();
    const auto hit = world.Raycast({5, 2, 30}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->Object(), &ice);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-4f);
    ExpectNear(hit->normal, {0, 1, 0}, 1e-4f);
    const Collider& plane = *ice.GetComponent<PlaneCollider>();
    EXPECT_TRUE(plane.Contains({100, -0.01f, 7}));
    EXPECT_TRUE(plane.Contains({0, 0, 0}));
    EXPECT_FALSE(plane.Contains({0, 0.01f, 0}));
    // A ray that starts under the ice does not see it.
    EXPECT_FALSE(world.Raycast({0, -1, 0}, {0, 1, 0}, 5.0f).has_value());
}

} // namespace
