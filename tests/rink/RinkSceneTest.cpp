#include <cmath>
#include <gtest/gtest.h>

#include "control/UserPlayerControl.h"
#include "path/RadialWaypath.h"
#include "platform/physics/Collider.h"
#include "rink/Gates.h"
#include "rink/Particles.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

// The rink test scene of the game's assets, as a level designer tuned it.
class RinkScene : public RinkTest {
protected:
    RinkScene()
    {
        const std::string file = HOCKEY_SOURCE_ASSETS "/scenes/RinkTest.json";
        for (SceneObject* root : SceneLoader(engine.Scenes()).BuildScene(scene, SceneLoader::ReadJsonFile(file), file))
            scene.Create(*root);
        // The game controller asks for 60 on creation, and installs its
        // match (puck back at its start) on the first frame.
        engine.Clock().SetTargetFrameRate(100);
        engine.Frame();
        puck = Puck::Instance();
        user = Player::User();
        bot = Player::Bot();
    }
    // Gives the puck to the user's player where it stands.
    void UserTakes()
    {
        puck->Rigidbody()->SetPosition(user->Transform().Position() * Vector3(1, 0, 1) + Vector3(0.55f, 0.1f, 0));
        ASSERT_TRUE(RunUntil([&] { return user->OwningPuck() != nullptr; }, 10));
    }
    float Speed() const { return glm::length(puck->Rigidbody()->Velocity()); }

    Puck* puck = nullptr;
    Player* user = nullptr;
    Player* bot = nullptr;
};

TEST_F(RinkScene, HoldsWhatTheGameExpects)
{
    ASSERT_NE(puck, nullptr);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(bot, nullptr);
    EXPECT_NE(user, bot);
    EXPECT_EQ(scene.FindAll<UserPlayerControl>().size(), 1u);
    EXPECT_EQ(scene.FindAll<Player>().size(), 2u);
    ASSERT_NE(Gates::Instance(), nullptr);
    SceneObject& gates = Gates::Instance()->Object();
    EXPECT_EQ(gates.Tag(), "Gates");
    ASSERT_NE(gates.GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(gates.GetComponent<Collider>()->IsTrigger());
    ASSERT_NE(Gates::Instance()->Waypath(), nullptr);
    EXPECT_NE(Particles::Instance(), nullptr);
    for (Player* p : {user, bot}) {
        EXPECT_NE(p->Object().GetComponent<Collider>(), nullptr);
        EXPECT_NE(p->Rigidbody(), nullptr);
    }
    EXPECT_NE(puck->Object().GetComponent<Collider>(), nullptr);
    // The goal defender's spot lies in front of the goal mouth, on the ice.
    Quill::Path::RadialWaypath& arc = *Gates::Instance()->Waypath();
    const Vector3 keeper = arc.GetPosition(arc.TotalDistance() * 0.5f);
    EXPECT_LT(keeper.z, gates.Transform().Position().z - 1.5f);
    EXPECT_NEAR(keeper.y, user->Transform().Position().y, 1e-4f);
}

// From the user's half a full-strength shot runs at the cap and has covered
// the 10 units the shot camera waits for before it reaches the goal.
TEST_F(RinkScene, FullShotFromTheUsersHalfCoversTenUnitsBeforeTheGoal)
{
    bot->SetPosition({4, 0.95f, 5});  // out of the line of the shot
    UserTakes();
    const Vector3 target = Gates::Instance()->Transform().Position();
    const Vector3 from = puck->Transform().Position();
    user->AddPushForce(Normalized(Vector3(target.x - from.x, 0, target.z - from.z)));
    float path = 0.0f;
    float fastest = 0.0f;
    Vector3 last = puck->Transform().Position();
    const bool scored = RunUntil(
        [&] {
            if (!puck->Object().ActiveSelf())
                return true;
            path += glm::length(puck->Transform().Position() - last);
            last = puck->Transform().Position();
            fastest = std::max(fastest, Speed());
            return false;
        },
        400);
    ASSERT_TRUE(scored);
    EXPECT_GE(path, 10.0f);
    EXPECT_LE(fastest, 10.0f + 1e-4f);
    EXPECT_GT(fastest, 9.5f);
}

TEST_F(RinkScene, PuckAtTheCapCrossesTheRinkInAboutTwoSeconds)
{
    puck->Rigidbody()->SetPosition({3, 0.1f, -9.5f});
    puck->Rigidbody()->SetVelocity({0, 0, 10});
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { return ++frames, puck->Transform().Position().z >= 9.5f; }, 400));
    const float seconds = frames * 0.01f;
    EXPECT_GT(seconds, 1.8f);
    EXPECT_LT(seconds, 2.4f);
}

TEST_F(RinkScene, SkatingPushCarriesAPlayerAFewMetresAndItStops)
{
    const Vector3 start = user->Transform().Position();
    user->AddPushForce({1, 0, 0});
    RunFor(5.0);
    const float travelled = glm::length(user->Transform().Position() - start);
    EXPECT_GT(travelled, 2.0f);
    EXPECT_LT(travelled, 5.0f);
    EXPECT_LT(glm::length(user->Rigidbody()->Velocity()), 0.05f);
}

// Shots at the cap into the boards, the corners and the goal frame: the puck
// stays on the ice inside the boards.
TEST_F(RinkScene, PuckNeverLeavesTheRink)
{
    for (const float degrees : {0.0f, 30.0f, 45.0f, 80.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 350.0f}) {
        SCOPED_TRACE(degrees);
        puck->Rigidbody()->SetPosition({0, 0.1f, 0});
        puck->Rigidbody()->SetVelocity(RotateAboutY(kForward, degrees) * 10.0f);
        for (int i = 0; i < 500 && puck->Object().ActiveSelf(); ++i) {
            engine.Frame();
            const Vector3 p = puck->Transform().Position();
            ASSERT_LE(std::abs(p.x), 5.81f) << "frame " << i;
            ASSERT_LE(std::abs(p.z), 9.81f) << "frame " << i;
            ASSERT_NEAR(p.y, 0.1f, 1e-5f) << "frame " << i;
        }
        RunFor(0.6);  // a goal brings it back
    }
}

TEST_F(RinkScene, PlayersStayUprightThroughCollisions)
{
    bot->SetPosition({0, 0.95f, -3});
    UserTakes();
    bot->AddPushForce({0, 0, -1});
    user->Rigidbody()->SetVelocity({0.5f, 0, 5});
    for (int i = 0; i < 300; ++i) {
        engine.Frame();
        for (Player* p : {user, bot}) {
            ASSERT_NEAR(glm::dot(p->Transform().Up(), kUp), 1.0f, 1e-5f) << p->Object().Name() << " frame " << i;
            ASSERT_NEAR(p->Transform().Position().y, 0.95f, 1e-5f);
        }
    }
}

} // namespace
