/*
 * Drives the user's control without a screen: the tests raise Joystick's static events by hand,
 * then read the player's facing and velocity, the engine's time scale and a log of drawing begins
 * and ends. A full gesture is a press, optional moves and a directed release, and it logs one
 * begin and one end. These events are shared by the whole process, so subscriptions must be gone
 * before the next test.
 */
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "control/Joystick.h"
#include "control/UserPlayerControl.h"
#include "control/UserStates/InField.h"
#include "game/Game.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

// The user's player on the field, driven by raising the joystick's events.
class UserControl : public RinkTest {
protected:
    UserControl()
    {
        Build({PuckObject({0, 0.1f, 6}), PlayerObject("User", {0, 0.95f, 0}, true, 1.5f)});
        player = &Get<Player>("User");
        control = &Get<UserPlayerControl>("User");
        player->SetOnField(true);
        UserStates::InField::OnDrawingBegin.Add([this] { events.push_back("begin"); });
        UserStates::InField::OnDrawingEnd.Add([this] { events.push_back("end"); });
    }
    ~UserControl() override
    {
        // The handlers capture this fixture while the events outlive it; left in place, they would
        // make a later test's aim write into a destroyed object.
        UserStates::InField::OnDrawingBegin.Clear();
        UserStates::InField::OnDrawingEnd.Clear();
    }
    float Speed() const { return glm::length(player->Rigidbody()->Velocity()); }
    float Scale() { return engine.Clock().TimeScale(); }

    Player* player = nullptr;
    UserPlayerControl* control = nullptr;
};

TEST_F(UserControl, PressAimsInSlowMotionAndReleaseDashesAlongThePull)
{
    Joystick::OnDown.Raise();
    EXPECT_EQ(Scale(), 0.2f);
    Joystick::OnMove.Raise({1, 0});
    ExpectNear(player->Transform().Forward(), {1, 0, 0});
    Joystick::OnMove.Raise({0, 0});  // a zero pull leaves the facing alone
    ExpectNear(player->Transform().Forward(), {1, 0, 0});
    Joystick::OnUp.Raise();
    // The release carries its own direction: the player faces +x from the last pull, yet the dash
    // follows (0, 1) and has no x part.
    Joystick::OnDirectionUp.Raise({0, 1});
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    Frames(2);
    const Vector3 v = player->Rigidbody()->Velocity();
    EXPECT_GT(v.z, 1.0f) << "screen up is world +z";
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    // A release with no press before it does nothing.
    Joystick::OnDirectionUp.Raise({1, 0});
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UserControl, EnableChangeEndsTheAimWithAZeroPushWhicheverTheValue)
{
    for (const bool value : {false, true}) {
        SCOPED_TRACE(value);
        // The player has to be moving first, or the zero speed checked below would prove nothing.
        player->AddPushForce({0, 0, 1});
        Frames(2);
        ASSERT_GT(Speed(), 0.0f);
        // On the second pass the control is still disabled from the first, so this call also lets
        // the next press count.
        control->SetEnabled(true);  // nothing to end yet
        ASSERT_TRUE(events.empty());
        Joystick::OnDown.Raise();
        control->SetEnabled(value);
        EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
        EXPECT_EQ(Scale(), 1.0f);
        EXPECT_EQ(Speed(), 0.0f) << "the zero push stops the player";
        events.clear();
        // The release that follows finds no aim.
        Joystick::OnDirectionUp.Raise({0, 1});
        EXPECT_TRUE(events.empty());
    }
    // Disabled: presses are refused, until a new state starts enabled.
    control->SetEnabled(false);
    Joystick::OnDown.Raise();
    EXPECT_TRUE(events.empty());
    player->SetOnField(true);
    Joystick::OnDown.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
}

TEST_F(UserControl, WithoutSlowTimeAimingKeepsTheSpeed)
{
    control->SetCanSlowTime(false);
    Joystick::OnDown.Raise();
    EXPECT_EQ(Scale(), 1.0f);
    // Even a release with a zero pull closes the aim and announces its end.
    Joystick::OnDirectionUp.Raise({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(UserControl, UnloadingTheSceneLeavesNoJoystickSubscriber)
{
    // The constructor already put the player on the field, so this enters it a second time; a
    // handler added twice but removed once would show up in the checks below.
    player->SetOnField(true);
    scene.Unload();
    EXPECT_TRUE(Joystick::OnDown.Empty());
    EXPECT_TRUE(Joystick::OnMove.Empty());
    EXPECT_TRUE(Joystick::OnDirectionUp.Empty());
    EXPECT_TRUE(Game::OnMatchStart.Empty());
}

} // namespace
