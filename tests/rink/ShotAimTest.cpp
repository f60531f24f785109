#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include "control/Joystick.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "rink/Halfback.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/GameAssets.h"
#include "support/StepCounter.h"

using namespace platform;

namespace {

// What the puck did the moment it was pushed, beside the shooter's facing.
struct Shot {
    bool taken = false;
    Vector3 facing{0.0f};
    Vector3 velocity{0.0f};
    float Degrees() const
    {
        const Vector3 v = Normalized(Vector3(velocity.x, 0.0f, velocity.z));
        return glm::degrees(std::acos(std::clamp(glm::dot(v, Normalized(facing)), -1.0f, 1.0f)));
    }
};

// A shipped level on the real physics, played through the joystick's events
// as a finger drives them.
class ShippedLevel {
public:
    explicit ShippedLevel(const std::string& name) : engine(GameAssets())
    {
        engine.Scenes().LoadNow(name);
        SceneObject& counting = engine.ActiveScene().CreateObject("StepCounter");
        counter = &counting.AddComponent<StepCounter>();
        engine.ActiveScene().Create(counting);
        // Whole physics steps from the first frame on, none left over for later.
        engine.Clock().SetTargetFrameRate(100);
        engine.Frame();
        puck = Puck::Instance();
        user = Player::User();
        puck->OnPushed.Add([this] { Watch(); });
    }
    ~ShippedLevel() { engine.ActiveScene().Unload(); }

    // Frames at the given rate; the physics steps of the last one.
    int Frames(int count, int fps)
    {
        engine.Clock().SetTargetFrameRate(fps);
        for (int i = 0; i < count; ++i) {
            counter->steps = 0;
            engine.Frame();
        }
        return counter->steps;
    }

    // The bot out of the way in a far corner.
    void BotAside() { Player::Bot()->SetPosition({5, 0.95f, 9}); }

    void UserTakesThePuck()
    {
        const Vector3 at = user->Transform().Position();
        puck->Rigidbody()->SetPosition({at.x, 0.1f, at.z + 0.5f});
        for (int i = 0; i < 20 && !user->OwningPuck(); ++i)
            Frames(1, 100);
        ASSERT_NE(user->OwningPuck(), nullptr);
    }

    void Watch()
    {
        shot.taken = true;
        shot.velocity = puck->Rigidbody()->Velocity();
        const OwnerUnit* shooter = puck->LastOwner();
        shot.facing = shooter ? shooter->Transform().Forward() : Vector3(0.0f);
    }

    Engine engine;
    StepCounter* counter = nullptr;
    Puck* puck = nullptr;
    Player* user = nullptr;
    Shot shot;
};

// A full pull toward the rink angle, 0 degrees being world +z.
Vector2 Pull(float degrees, float length = 1.0f)
{
    return Vector2(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))) * length;
}

void ExpectTrueToTheAim(const ShippedLevel& level, float pull, float maxPushForce)
{
    ASSERT_TRUE(level.shot.taken);
    EXPECT_LE(level.shot.Degrees(), 1.0f) << "velocity " << level.shot.velocity.x << ", " << level.shot.velocity.z;
    // The push is an impulse on a puck of mass 1 that had no motion of its own.
    EXPECT_NEAR(glm::length(level.shot.velocity), pull * maxPushForce, 1e-3f);
}

// The finger's pull angle in each frame of the aim, then at the release.
struct Gesture {
    std::string name;
    std::vector<float> aim;
    float release = 0.0f;
    float length = 1.0f;
};

std::vector<Gesture> Gestures()
{
    std::vector<Gesture> rows{{"still finger", {30, 30, 30, 30, 30}, 30},
                              {"half pull", {30, 30, 30}, 30, 0.5f},
                              {"90 degree flick released the next frame", {30, 30, 30, 30, 120}, 120}};
    for (const float perFrame : {1.0f, 8.0f, 16.0f}) {
        Gesture turning{"turning " + std::to_string(static_cast<int>(perFrame)) + " degrees a frame", {}, 0};
        for (int i = 0; i < 6; ++i)
            turning.aim.push_back(30.0f + perFrame * static_cast<float>(i));
        turning.release = turning.aim.back() + perFrame;
        rows.push_back(turning);
    }
    return rows;
}

// The aim runs at 0.2 of the speed: a frame of 1/100 s takes one physics step
// of 0.002 s, one of 1/50 s takes two.
TEST(ShotAim, AShotLeavesAlongTheFacingWhateverTheFingerDidBefore)
{
    for (const Gesture& gesture : Gestures()) {
        for (const int steps : {1, 2}) {
            SCOPED_TRACE(gesture.name + ", " + std::to_string(steps) + " physics steps in the release frame");
            ShippedLevel level("ClassicLevel");
            level.BotAside();
            level.UserTakesThePuck();
            Joystick::OnDown.Raise();
            ASSERT_FLOAT_EQ(level.engine.Clock().TimeScale(), 0.2f);
            for (const float degrees : gesture.aim) {
                level.Frames(1, 100);
                Joystick::OnMove.Raise(Pull(degrees, gesture.length));
            }
            ASSERT_EQ(level.Frames(1, steps == 1 ? 100 : 50), steps);
            Joystick::OnUp.Raise();
            Joystick::OnDirectionUp.Raise(Pull(gesture.release, gesture.length));
            ExpectTrueToTheAim(level, gesture.length, 10.0f);
            // And it flies so, at the cap at most.
            level.Frames(1, 100);
            const Vector3 flight = level.puck->Rigidbody()->Velocity();
            level.shot.velocity = flight;
            EXPECT_LE(level.shot.Degrees(), 1.0f);
            EXPECT_LE(glm::length(flight), 10.0f + 1e-4f);
        }
    }
}

TEST(ShotAim, ADashOntoThePuckThenAnImmediateShotLeavesAlongTheShot)
{
    for (const int steps : {1, 2}) {
        SCOPED_TRACE(std::to_string(steps) + " physics steps in the release frame");
        ShippedLevel level("ClassicLevel");
        level.BotAside();
        const Vector3 at = level.user->Transform().Position();
        level.puck->Rigidbody()->SetPosition({at.x, 0.1f, at.z + 2.5f});
        // A full dash straight at the puck.
        Joystick::OnDown.Raise();
        Joystick::OnUp.Raise();
        Joystick::OnDirectionUp.Raise(Pull(0));
        for (int i = 0; i < 200 && !level.user->OwningPuck(); ++i)
            level.Frames(1, 100);
        ASSERT_NE(level.user->OwningPuck(), nullptr);
        ASSERT_GT(glm::length(level.user->Rigidbody()->Velocity()), 2.0f) << "still skating when it takes the puck";
        level.shot = {};
        // The shot across the dash, aimed in one frame.
        Joystick::OnDown.Raise();
        Joystick::OnMove.Raise(Pull(90));
        ASSERT_EQ(level.Frames(1, steps == 1 ? 100 : 50), steps);
        Joystick::OnUp.Raise();
        Joystick::OnDirectionUp.Raise(Pull(90));
        ExpectTrueToTheAim(level, 1.0f, 10.0f);
    }
}

// The halfbacks slide along their track at 8 units a second and shoot at the
// nearest player; the stunning shot leaves along the halfback's facing.
TEST(ShotAim, AHalfbackShootingWhileSlidingShootsWhereItFaces)
{
    // Different spots along the track, both ways of the slide.
    for (const int wait : {0, 23, 37, 81, 120}) {
        SCOPED_TRACE("puck laid after " + std::to_string(wait) + " frames");
        ShippedLevel level("HalfbacksLevel");
        level.BotAside();
        Halfback* halfback = level.engine.ActiveScene().Find("HalfbackNear")->GetComponent<Halfback>();
        ASSERT_NE(halfback, nullptr);
        level.Frames(wait, 100);
        // Laid in the halfback's way until it takes the puck.
        for (int i = 0; i < 400 && !halfback->OwningPuck(); ++i) {
            const Vector3 at = halfback->Transform().Position();
            level.puck->Rigidbody()->SetVelocity(Vector3(0.0f));
            level.puck->Rigidbody()->SetPosition({at.x, 0.1f, at.z - 0.6f});
            level.Frames(1, 100);
        }
        ASSERT_NE(halfback->OwningPuck(), nullptr);
        for (int i = 0; i < 100 && !level.shot.taken; ++i)
            level.Frames(1, 100);
        ASSERT_GT(glm::length(halfback->Rigidbody()->Velocity()), 7.0f) << "the halfback slides as it shoots";
        ExpectTrueToTheAim(level, 1.0f, 10.0f);
        EXPECT_TRUE(level.puck->Deafened());
    }
}

} // namespace
