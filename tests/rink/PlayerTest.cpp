/*
 * Covers what happens to a player: stunning shots, rams by other players, the stun's length and
 * its stars, pushes, placement on the goal or the field, and trigger zones. The tests bring bodies
 * together at chosen speeds, run frames, and compare the state and the logged events with what is
 * expected. A recurring distinction is between the user's player, which can't be stunned, and a
 * bot, which can. Stars are looked for among the scene's roots, since they follow the player
 * without being its child.
 */
#include <gtest/gtest.h>

#include "camera/TimeScaler.h"
#include "path/RadialWaypath.h"
#include "rink/Gates.h"
#include "rink/IPlayerTriggerable.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;
using Strings = std::vector<std::string>;

namespace {

// A zone that writes down the players that enter and stay in it.
class PushZone : public Component, public IPlayerTriggerable {
public:
    // Null until a test sets it, and both handlers use it unchecked, so it has to be set before
    // the next frame runs.
    std::vector<std::string>* log = nullptr;
    void OnPlayerTriggerEnter(Player& player) override { log->push_back("enter " + player.Object().Name()); }
    void OnPlayerTriggerStay(Player& player) override { log->push_back("stay " + player.Object().Name()); }
};

class Players : public RinkTest {
protected:
    // Stars shown now; those put away for the next stun are switched off.
    int Stars()
    {
        int count = 0;
        for (SceneObject* root : scene.Roots())
            count += Shown(*root);
        return count;
    }
    // Returns the first one shown, or null when there is none, so the tests check Stars() before
    // they use it.
    SceneObject* StarsObject()
    {
        for (SceneObject* root : scene.Roots())
            if (Shown(*root))
                return root;
        return nullptr;
    }
    static bool Shown(const SceneObject& root)
    {
        // An object on its way out can still be listed among the roots, and one put away is still
        // there but switched off; neither counts as shown.
        return root.Name() == "HeadStars" && !root.Destroying() && root.ActiveSelf();
    }
    // Changes of state are logged, not calls: a stun on top of a running one adds no line.
    void Watch(Player& player)
    {
        player.Deafening().OnDeafenStateChange.Add(
            [this](bool on) { events.push_back(on ? "stunned" : "recovered"); });
    }
    // The puck leaves a halfback at 10 units a second as a stunning shot toward +x.
    Puck& StunningShotFrom(const Vector3& at)
    {
        // The offset puts the puck in touch on the +x side and at its own height: from (-3, 0.95,
        // 0) it comes to (-2.45, 0.1, 0).
        Build({PuckObject(at + Vector3(0.55f, -0.85f, 0)), DefenderObject("Halfback", at), ParticlesObject()});
        auto& halfback = Get<Defender>("Halfback");
        // An ASSERT can't be used in a function that returns a value, so a failed take is recorded
        // and the helper goes on.
        EXPECT_TRUE(RunUntil([&] { return halfback.OwningPuck() != nullptr; }, 10));
        halfback.Transform().SetRotation(Euler(0, 90, 0));
        halfback.Shoot({1, 0, 0}, true);
        return Get<Puck>("Puck");
    }
};

TEST_F(Players, StunningShotStunsTheBotWhichDoesNotTakeIt)
{
    Puck& puck = StunningShotFrom({-3, 0.95f, 0});
    // This second Build adds to the scene that already holds the shot puck and the halfback, and
    // the reference to the puck stays good.
    Build({PlayerObject("Bot", {0, 0.95f, 0}, false)});
    Player& bot = Get<Player>("Bot");
    Watch(bot);
    // The flag going off marks the hit. The puck has about 2 units to cover at 10 units a second,
    // so 100 frames of 0.01 s are ample.
    ASSERT_TRUE(RunUntil([&] { return !puck.Deafened(); }, 100));
    EXPECT_TRUE(bot.Deafening().Deafened());
    EXPECT_EQ(events, Strings{"stunned"});
    EXPECT_EQ(bot.OwningPuck(), nullptr);
    EXPECT_FALSE(puck.Transform().Find("DeafenEffect")->Object().ActiveSelf());

    // The stars hang 2.5 above the bot and follow it.
    ASSERT_EQ(Stars(), 1);
    ExpectNear(StarsObject()->Transform().Position(), bot.Transform().Position() + Vector3(0, 2.5f, 0), 1e-4f);
    ExpectNear(StarsObject()->Transform().Forward(), {0, 1, 0}, 1e-5f);  // turned -90 about x
    bot.Rigidbody()->SetVelocity({0, 0, 2});
    Frames(30);
    // They move in the physics step before the body does: a step behind at most.
    ExpectNear(StarsObject()->Transform().Position(), bot.Transform().Position() + Vector3(0, 2.5f, 0), 0.021f);
    // Thirty steps of 0.01 s at 2 units a second bring the bot to about z 0.6, with the stars at
    // most 0.02 behind.
    EXPECT_GT(StarsObject()->Transform().Position().z, 0.5f);

    // While stunned it does not take the puck either.
    puck.Rigidbody()->SetPosition(bot.Transform().Position() * Vector3(1, 0, 1) + Vector3(0.55f, 0.1f, 0));
    puck.Rigidbody()->SetVelocity(Vector3(0.0f));
    Frames(5);
    EXPECT_EQ(bot.OwningPuck(), nullptr);
}

TEST_F(Players, StunningShotOnlyLosesItsFlagOnTheUsersPlayer)
{
    Puck& puck = StunningShotFrom({-3, 0.95f, 0});
    Build({PlayerObject("User", {0, 0.95f, 0}, true)});
    Player& user = Get<Player>("User");
    Watch(user);
    ASSERT_TRUE(RunUntil([&] { return !puck.Deafened(); }, 100));
    EXPECT_FALSE(user.Deafening().Deafened());
    EXPECT_EQ(events, Strings{});
    EXPECT_EQ(Stars(), 0);
    // The shot is spent on the user without a stun, but the hit doesn't hand over the puck either.
    EXPECT_EQ(user.OwningPuck(), nullptr);
}

// The rammer and the carrier touch, both moving along +x; the faster one is
// in front, so the solver leaves the velocities as they were set and the
// collision report reads exactly these.
TEST_F(Players, RamKnocksThePuckFreeAndStunsOnlyWhenMuchFaster)
{
    struct Case {
        const char* name;
        const char* rammer;
        const char* carrier;
        float rammerSpeed;
        float carrierSpeed;
        bool rammerStunned;
        bool stuns;
    };
    // The ram stuns a bot when the rammer is not stunned itself, has the greater speed, and the
    // velocities differ by more than 3. 6 on 2 differs by 4 and stuns; 5 on 2 differs by exactly 3
    // and doesn't; 2 on 6 differs by 4 but is slower. For -2 on 1 the speed of 2 is greater, yet
    // the difference is again 3.
    const Case cases[] = {
        {"user 6 on bot 2", "User", "Bot", 6, 2, false, true},
        {"user 5 on bot 2: difference 3", "User", "Bot", 5, 2, false, false},
        {"user 2 on bot 6: not faster", "User", "Bot", 2, 6, false, false},
        {"user -2 on bot 1: faster but difference 3", "User", "Bot", -2, 1, false, false},
        {"stunned bot 6 on another 2", "Bot", "Other", 6, 2, true, false},
        {"bot 6 on the user 2", "Bot", "User", 6, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everyone starts well apart and the puck far off, so nobody touches or takes anything
        // before the case is set up.
        Build({PuckObject({0, 0.1f, -20}), PlayerObject("User", {0, 0.95f, -10}, true),
               PlayerObject("Bot", {5, 0.95f, -10}, false), PlayerObject("Other", {10, 0.95f, -10}, false),
               ParticlesObject()});
        Puck& puck = Get<Puck>("Puck");
        Player& rammer = Get<Player>(c.rammer);
        Player& carrier = Get<Player>(c.carrier);
        puck.Rigidbody()->SetPosition(carrier.Transform().Position() * Vector3(1, 0, 1) + Vector3(0.55f, 0.1f, 0));
        ASSERT_TRUE(RunUntil([&] { return carrier.OwningPuck() != nullptr; }, 10));
        if (c.rammerStunned)
            rammer.Deafen(5);
        events.clear();
        Watch(carrier);
        carrier.OnPuckLose.Add([this] { events.push_back("dropped"); });

        // Signed speeds decide who stands ahead: at 6 against 2 the rammer is put at +0.79 and
        // pulls away, at -2 against 1 it is put at -0.79 and pulls away the other way.
        const bool rammerAhead = c.rammerSpeed > c.carrierSpeed;
        rammer.SetPosition({rammerAhead ? 0.79f : -0.79f, 0.95f, 0});
        carrier.SetPosition({0, 0.95f, 0});
        // Velocities come after the positions because SetPosition stops the body.
        rammer.Rigidbody()->SetVelocity({c.rammerSpeed, 0, 0});
        carrier.Rigidbody()->SetVelocity({c.carrierSpeed, 0, 0});
        Frames(1);
        // The puck is knocked free in all the cases, even by a slower or a stunned rammer, and the
        // drop comes before the stun.
        EXPECT_EQ(events, c.stuns ? (Strings{"dropped", "stunned"}) : Strings{"dropped"});
        EXPECT_EQ(carrier.OwningPuck(), nullptr);
        EXPECT_EQ(carrier.Deafening().Deafened(), c.stuns);
        scene.Unload();
        events.clear();
    }
}

TEST_F(Players, RamOnAnEmptyHandedUnitDoesNothing)
{
    Build({PlayerObject("User", {-0.79f, 0.95f, 0}, true), PlayerObject("Bot", {0, 0.95f, 0}, false),
           ParticlesObject()});
    Player& bot = Get<Player>("Bot");
    Watch(bot);
    // At 8 against 0 this would be fast enough to stun a carrier, so it is the empty hands that
    // save the bot.
    Get<Player>("User").Rigidbody()->SetVelocity({8, 0, 0});
    Frames(10);
    EXPECT_EQ(events, Strings{});
}

TEST_F(Players, StunLastsTwoRealSecondsAndASecondStunRestartsIt)
{
    Build({PlayerObject("Bot", {0, 0.95f, 0}, false), ParticlesObject()});
    Player& bot = Get<Player>("Bot");
    Watch(bot);
    TimeScaler::SetTimeScale(0.2f);
    bot.Deafen(2);
    RunFor(1.5);
    EXPECT_TRUE(bot.Deafening().Deafened());
    // Restarted 1.5 s in, the stun has to outlive its first end at 2 s: it still holds 1.95 s
    // after the restart and is over at 2.05 s.
    bot.Deafen(2);
    EXPECT_EQ(Stars(), 1);
    RunFor(1.95);
    EXPECT_TRUE(bot.Deafening().Deafened());
    RunFor(0.1);
    EXPECT_FALSE(bot.Deafening().Deafened());
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(events, (Strings{"stunned", "recovered"}));

    // A plain stun after that is a new one, under the same stars shown again.
    const std::size_t roots = scene.Roots().size();
    bot.Deafen(2);
    EXPECT_EQ(Stars(), 1);
    // The hidden stars are already among the roots, so an unchanged count means that no second
    // object was made.
    EXPECT_EQ(scene.Roots().size(), roots);
    ExpectNear(StarsObject()->Transform().Position(), bot.Transform().Position() + Vector3(0, 2.5f, 0), 1e-4f);
    ExpectNear(StarsObject()->Transform().Forward(), {0, 1, 0}, 1e-5f);
    RunFor(2.05);
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(events, (Strings{"stunned", "recovered", "stunned", "recovered"}));
    TimeScaler::SetTimeScale(1.0f);
}

TEST_F(Players, UsersPlayerIsNeverStunned)
{
    Build({PlayerObject("User", {0, 0.95f, 0}, true), ParticlesObject()});
    Player& user = Get<Player>("User");
    Watch(user);
    user.Deafen(2);
    EXPECT_FALSE(user.Deafening().Deafened());
    EXPECT_EQ(events, Strings{});
    EXPECT_EQ(Player::User(), &user);
    EXPECT_EQ(user.ControlIdentefier(), ControlIdentefier::User);
}

TEST_F(Players, SkatingPushReplacesTheMotion)
{
    Build({PlayerObject("Bot", {0, 0.95f, 0}, false)});
    Player& bot = Get<Player>("Bot");
    EXPECT_EQ(Player::Bot(), &bot);
    EXPECT_EQ(bot.ControlIdentefier(), ControlIdentefier::Bot);
    bot.Rigidbody()->SetVelocity({3, 0, 0});
    bot.AddPushForce({0, 0, 0.5f});
    // Without the puck the same call pushes the player itself, and the earlier 3 along x is gone
    // instead of being added to.
    ExpectNear(bot.Rigidbody()->Velocity(), {0, 0, 2.5f});  // 0.5 x 300 on 60 kg
}

TEST_F(Players, GoalMouthAndFieldPlacements)
{
    Build({GatesObject({0, 0, 8}, 180), PuckObject({0.55f, 0.1f, 0}), PlayerObject("User", {0, 0.95f, 0}, true)});
    Player& user = Get<Player>("User");
    ASSERT_TRUE(RunUntil([&] { return user.OwningPuck() != nullptr; }, 10));
    user.OnGatesSet.Add([this] { events.push_back("gates"); });
    user.OnFieldSet.Add([this] { events.push_back("field"); });

    // The goal at z 8 faces -z, and the arc's middle lies 2 in front of it, hence z 6. Taking a
    // place there bars new takes but keeps a puck already in hand, unlike SetCanOwn(false) at the
    // end of this test.
    user.SetOnGates();
    EXPECT_TRUE(user.Rigidbody()->IsKinematic());
    ExpectNear(user.Transform().Position(), {0, 0.95f, 6});  // the middle of the arc, in front of the goal
    EXPECT_FALSE(user.CanOwn());
    EXPECT_NE(user.OwningPuck(), nullptr);  // the puck stays carried
    Frames(5);
    ExpectNear(user.Rigidbody()->Position(), {0, 0.95f, 6});

    // The argument decides whether the body moves freely again; the right to own comes back and
    // the event is raised with both values.
    user.SetOnField(false);
    EXPECT_TRUE(user.Rigidbody()->IsKinematic());
    EXPECT_TRUE(user.CanOwn());
    user.SetOnField(true);
    EXPECT_FALSE(user.Rigidbody()->IsKinematic());
    EXPECT_EQ(events, (Strings{"gates", "field", "field"}));

    user.Rigidbody()->SetVelocity({1, 0, 1});
    user.SetPosition({2, 0.95f, 2});
    ExpectNear(user.Rigidbody()->Velocity(), {0, 0, 0});
    Frames(1);
    ExpectNear(user.Rigidbody()->Position(), {2, 0.95f, 2});

    // Clearing CanOwn drops the puck.
    user.SetCanOwn(false);
    EXPECT_EQ(user.OwningPuck(), nullptr);
}

TEST_F(Players, TriggerZonesHearEntriesAndEveryStepOfAStay)
{
    Build({{{"name", "Zone"}, {"components", {{{"type", "BoxCollider"}, {"_isTrigger", true}, {"_size", {2, 2, 2}}}}}},
           PlayerObject("Bot", {-2, 0.95f, 0}, false)});
    Strings log;
    // The log is handed over in the same statement, before a frame can report an entry.
    Find("Zone").AddComponent<PushZone>().log = &log;
    Get<Player>("Bot").Rigidbody()->SetVelocity({1, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return !log.empty(); }, 100));
    EXPECT_EQ(log, Strings{"enter Bot"});
    // The step of the entry reports no stay. After that there is one physics step a frame, so
    // three frames add exactly three stays.
    Frames(3);
    EXPECT_EQ(log, (Strings{"enter Bot", "stay Bot", "stay Bot", "stay Bot"}));
}

} // namespace
