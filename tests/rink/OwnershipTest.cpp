/*
 * Follows the puck through its changes of owner: taken on contact, carried on a stick, shot,
 * dropped, refused and sent back to its start. The tests put bodies in touch, run frames until the
 * physics reports the contact, and then check the puck's parent, body and flags together with the
 * owner's view of it. Puck and unit events go into one shared list, which shows the order between
 * the two objects. Time limits are checked in slow motion as well, to tell game time from real
 * time.
 */
#include <gtest/gtest.h>

#include "camera/TimeScaler.h"
#include "platform/physics/Collider.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;
using Strings = std::vector<std::string>;

namespace {

// Tests that are not about the take itself call Listen after it, so that its events stay out of
// the expected list.
class Ownership : public RinkTest {
protected:
    // Call it once for a built pair: a second call would add the listeners again and double the
    // lines.
    void Listen(Puck& puck, OwnerUnit& unit, const std::string& name)
    {
        puck.OnOwned.Add([this] { events.push_back("Puck.OnOwned"); });
        puck.OnPushed.Add([this] { events.push_back("Puck.OnPushed"); });
        unit.OnPuckOwn.Add([this, name] { events.push_back(name + ".OnPuckOwn"); });
        unit.OnPuckLose.Add([this, name] { events.push_back(name + ".OnPuckLose"); });
    }
    // Puts the free puck, at rest, just touching a unit's body on its +x side.
    void Touch(Puck& puck, SceneObject& unit)
    {
        // The factor (1, 0, 1) drops the unit's height before the puck's own is added: a unit at
        // (0, 0.95, 4) puts the puck at (0.55, 0.1, 4).
        puck.Rigidbody()->SetPosition(unit.Transform().Position() * Vector3(1, 0, 1) + Vector3(0.55f, 0.1f, 0));
        puck.Rigidbody()->SetVelocity(Vector3(0.0f));
    }
    // Ends the contact, so that the next Touch is a new one.
    void Away(Puck& puck) { puck.Rigidbody()->SetPosition({0, 0.1f, -8}); }
    // Game time runs slower than the frames do when the time scale is below 1.
    double Now() { return engine.Clock().GameTime(); }
};

TEST_F(Ownership, FreePuckTouchingAPlayerIsTakenAndCarried)
{
    Build({PuckObject({0, 0.1f, 0}), PlayerObject("Bot", {0, 0.95f, 2}, false)});
    Puck& puck = Get<Puck>("Puck");
    Player& bot = Get<Player>("Bot");
    Listen(puck, bot, "Bot");

    puck.Rigidbody()->SetVelocity({0, 0, 5});
    ASSERT_TRUE(RunUntil([&] { return bot.OwningPuck() != nullptr; }, 100));
    // The puck announces the take before its new owner does.
    EXPECT_EQ(events, (Strings{"Puck.OnOwned", "Bot.OnPuckOwn"}));
    EXPECT_EQ(bot.OwningPuck(), &puck);
    EXPECT_EQ(puck.LastOwner(), &bot);
    EXPECT_EQ(puck.Transform().Parent(), &Find("Bot/Stick").Transform());
    EXPECT_EQ(puck.Transform().LocalPosition(), Vector3(0.0f));
    // While carried, the puck hangs on the stick as a child, and its body is driven by that and
    // not by forces. With the collider off it can't push its carrier or touch others.
    EXPECT_TRUE(puck.Rigidbody()->IsKinematic());
    EXPECT_FALSE(puck.GetComponent<Collider>()->Enabled());

    // It goes where the carrier goes, and scores nowhere meanwhile.
    bot.Rigidbody()->SetVelocity({3, 0, 0});
    // A frame is 0.01 s here, so 50 frames at 3 units a second make the 1.5 units checked below.
    Frames(50);
    ExpectNear(puck.Rigidbody()->Position(), Find("Bot/Stick").Transform().Position(), 1e-4f);
    EXPECT_NEAR(puck.Transform().Position().x, 1.5f, 1e-3f);
}

TEST_F(Ownership, ShotRaisesOnPushedBeforeOnPuckLoseAndLeavesTheShooterAlone)
{
    Build({PuckObject({0, 0.1f, 0}), PlayerObject("User", {-0.55f, 0.95f, 0}, true)});
    Puck& puck = Get<Puck>("Puck");
    Player& user = Get<Player>("User");
    ASSERT_TRUE(RunUntil([&] { return user.OwningPuck() != nullptr; }, 10));
    Listen(puck, user, "User");
    user.Rigidbody()->SetVelocity({0, 0, 1});
    Frames(2);  // a kinematic body's velocity is that of its last step

    // A direction of length 1 is a full-strength shot: (0.6, 0, 0.8) times 10 gives (6, 0, 8). Had
    // the carrier's motion been passed on, z would be 9.
    user.AddPushForce({0.6f, 0, 0.8f});
    EXPECT_EQ(events, (Strings{"Puck.OnPushed", "User.OnPuckLose"}));
    EXPECT_EQ(user.OwningPuck(), nullptr);
    ExpectNear(user.Transform().Forward(), {0.6f, 0, 0.8f}, 1e-5f);
    // With the puck in hand the push goes to the puck, so the player keeps its own speed and just
    // turns toward the shot.
    ExpectNear(user.Rigidbody()->Velocity(), {0, 0, 1}, 1e-5f);
    EXPECT_EQ(puck.Transform().Parent(), nullptr);
    EXPECT_FALSE(puck.Rigidbody()->IsKinematic());
    EXPECT_TRUE(puck.GetComponent<Collider>()->Enabled());
    // The impulse of 10 is all the shot has: the carrier's motion was not the puck's own.
    ExpectNear(puck.Rigidbody()->Velocity(), Vector3(6, 0, 8), 1e-3f);
    EXPECT_FALSE(puck.Deafened());
}

// The shooter's own shot comes back to it 0.2 s and 0.35 s of game time after
// the push, each time as a new contact; at slow motion the same game times hold.
TEST_F(Ownership, ShooterCannotRetakeItsShotWithinThreeTenthsOfGameTime)
{
    for (const float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        Build({PuckObject({0, 0.1f, 0}), PlayerObject("User", {-0.55f, 0.95f, 0}, true)});
        Puck& puck = Get<Puck>("Puck");
        Player& user = Get<Player>("User");
        ASSERT_TRUE(RunUntil([&] { return user.OwningPuck() != nullptr; }, 10));
        TimeScaler::SetTimeScale(scale);

        user.AddPushForce({0, 0, 0.5f});
        const double pushed = Now();
        // The two touches lie on either side of the 0.3 s limit. The three frames after the first
        // add at most 0.03 s, so it stays below the limit at both scales.
        ASSERT_TRUE(RunUntil([&] { return Now() - pushed >= 0.2; }, 1000));
        Touch(puck, user.Object());
        Frames(3);
        EXPECT_EQ(user.OwningPuck(), nullptr);
        Away(puck);
        ASSERT_TRUE(RunUntil([&] { return Now() - pushed >= 0.35; }, 1000));
        Touch(puck, user.Object());
        Frames(3);
        EXPECT_EQ(user.OwningPuck(), &puck);

        TimeScaler::SetTimeScale(1.0f);
        // The next pass builds objects of the same names and looks them up by name, so the old
        // ones have to go.
        scene.Unload();
    }
}

TEST_F(Ownership, AnotherUnitMayTakeTheShotAtOnce)
{
    Build({PuckObject({0, 0.1f, 0}), PlayerObject("User", {-0.55f, 0.95f, 0}, true),
           PlayerObject("Bot", {0, 0.95f, 4}, false)});
    Puck& puck = Get<Puck>("Puck");
    Player& user = Get<Player>("User");
    Player& bot = Get<Player>("Bot");
    ASSERT_TRUE(RunUntil([&] { return user.OwningPuck() != nullptr; }, 10));
    user.AddPushForce({0, 0, 1});
    // Five frames are 0.05 s, far inside the shooter's own 0.3 s, which shows that the wait binds
    // the shooter and not other units.
    Frames(5);
    Touch(puck, bot.Object());
    Frames(2);
    EXPECT_EQ(bot.OwningPuck(), &puck);
    EXPECT_EQ(puck.LastOwner(), &bot);
}

TEST_F(Ownership, UnitThatMayNotOwnLetsThePuckBounceOff)
{
    Build({PuckObject({-1, 0.1f, 0}), PlayerObject("Bot", {0.55f, 0.95f, 0}, false)});
    Puck& puck = Get<Puck>("Puck");
    Player& bot = Get<Player>("Bot");
    bot.SetCanOwn(false);
    Listen(puck, bot, "Bot");
    puck.Rigidbody()->SetVelocity({3, 0, 0});
    // The puck has about 1 unit to go at 3 units a second, some 33 frames, which leaves the rest
    // for the bounce.
    Frames(60);
    EXPECT_EQ(events, Strings{});
    EXPECT_EQ(bot.OwningPuck(), nullptr);
    // A negative speed tells a bounce from a puck that stopped at the body or passed through it.
    EXPECT_LT(puck.Rigidbody()->Velocity().x, 0.0f);
}

TEST_F(Ownership, DropIsAHalfStrengthPushForwardNeverDeafened)
{
    Build({PuckObject({0, 0.1f, 0}), DefenderObject("Halfback", {-0.55f, 0.95f, 0})});
    Puck& puck = Get<Puck>("Puck");
    auto& halfback = Get<Defender>("Halfback");
    ASSERT_TRUE(RunUntil([&] { return halfback.OwningPuck() != nullptr; }, 10));
    halfback.Shoot({0, 0, 1}, true);
    EXPECT_TRUE(puck.Deafened());
    EXPECT_TRUE(Find("Puck/DeafenEffect").ActiveSelf());

    // Past its own 0.3 s, the still fast stunning shot comes back to it.
    Frames(31);
    // Placed in front of the halfback on its own line and sent straight back, so that it meets the
    // body again.
    puck.Rigidbody()->SetPosition({-0.55f, 0.1f, 1.5f});
    puck.Rigidbody()->SetVelocity({0, 0, -10});
    ASSERT_TRUE(RunUntil([&] { return halfback.OwningPuck() != nullptr; }, 100));
    EXPECT_TRUE(puck.Deafened());  // a take leaves the flag alone

    halfback.LosePuck();
    EXPECT_FALSE(puck.Deafened());
    EXPECT_FALSE(Find("Puck/DeafenEffect").ActiveSelf());
    // Losing the puck pushes it along the unit's forward at 5, half of a full shot's 10, and
    // clears the stunning flag that the take had left on.
    ExpectNear(puck.Rigidbody()->Velocity(), {0, 0, 5}, 1e-3f);
}

TEST_F(Ownership, BonusGoesOnEveryTakeAndEveryImmediateReset)
{
    Build({PuckObject({0, 0.1f, 0}), PlayerObject("Bot", {0, 0.95f, 3}, false)});
    Puck& puck = Get<Puck>("Puck");
    Player& bot = Get<Player>("Bot");
    SceneObject& effect = Find("Puck/BonusEffect");
    puck.SetBonused(true);
    EXPECT_TRUE(effect.ActiveSelf());
    Touch(puck, bot.Object());
    ASSERT_TRUE(RunUntil([&] { return bot.OwningPuck() != nullptr; }, 10));
    // The take clears the bonus and its effect together.
    EXPECT_FALSE(puck.Bonused());
    EXPECT_FALSE(effect.ActiveSelf());

    // A reset while carried makes the carrier lose the puck first.
    Listen(puck, bot, "Bot");
    puck.SetBonused(true);
    puck.ResetOnStartPosition(0);
    // The loss by reset raises the same two events in the same order as a shot does.
    EXPECT_EQ(events, (Strings{"Puck.OnPushed", "Bot.OnPuckLose"}));
    EXPECT_EQ(bot.OwningPuck(), nullptr);
    EXPECT_FALSE(puck.Bonused());
    ExpectNear(puck.Transform().Position(), {0, 0.1f, 0});
    ExpectNear(puck.Rigidbody()->Velocity(), {0, 0, 0});
    EXPECT_FALSE(puck.Rigidbody()->IsKinematic());
    // The puck has to stay put: no speed is left over from the release, and the bot 3 units away
    // is out of reach.
    Frames(10);
    ExpectNear(puck.Transform().Position(), {0, 0.1f, 0});
}

TEST_F(Ownership, DelayedResetHidesThePuckForThatLongOfRealTime)
{
    Build({PuckObject({0, 0.1f, 0})});
    Puck& puck = Get<Puck>("Puck");
    puck.Rigidbody()->SetVelocity({4, 0, 0});
    // Lets the puck slide away from its start, so that the return can be told from not having
    // moved.
    Frames(20);
    TimeScaler::SetTimeScale(0.2f);
    puck.ResetOnStartPosition(1.0f);
    EXPECT_FALSE(puck.Object().ActiveSelf());
    // The delay of 1 s is bracketed at 0.95 and 1.05 real seconds. At scale 0.2 a delay in game
    // time would take 5 real seconds.
    RunFor(0.95);
    EXPECT_FALSE(puck.Object().ActiveSelf());
    RunFor(0.1);
    EXPECT_TRUE(puck.Object().ActiveSelf());
    ExpectNear(puck.Transform().Position(), {0, 0.1f, 0});
    ExpectNear(puck.Rigidbody()->Velocity(), {0, 0, 0});
    TimeScaler::SetTimeScale(1.0f);
}

} // namespace
