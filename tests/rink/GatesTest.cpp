#include <gtest/gtest.h>

#include "camera/TimeScaler.h"
#include "platform/services/Log.h"
#include "rink/Gates.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;
using Strings = std::vector<std::string>;

namespace {

// Events pile up in one list in the order they fire, and a test that builds more than one rink has
// to clear the list and unload the scene between passes, or old lines and a second puck would mix
// in.
class Goals : public RinkTest {
protected:
    // Gates at z 8 facing the rink, a game with an open match, and the puck
    // carried by a unit 2 units in front of the goal.
    void Rink(nlohmann::json shooter)
    {
        // The shooter stands at x 0 and the puck at x 0.55, which is just in touch, so the unit
        // takes it within the first frames without either of them moving.
        Build({{{"name", "Game"}, {"components", {{{"type", "TestGame"}}}}}, GatesObject({0, 0, 8}, 180),
               PuckObject({0.55f, 0.1f, 5}), shooter});
        match = &Get<TestGame>("Game").Install();
        puck = &Get<Puck>("Puck");
        gates = &Get<Gates>("Gates");
        // The score and the puck's visibility are read while the event fires, so a line records
        // the state at that moment and not at the end of the test.
        gates->OnPuckEnter.Add([this](Puck& p) {
            events.push_back("enter: puck " + std::string(p.Object().ActiveSelf() ? "shown" : "hidden") + Score());
        });
        puck->OnGates.Add([this] {
            events.push_back("goal: puck " + std::string(puck->Object().ActiveSelf() ? "shown" : "hidden") + Score());
        });
        match->OnScoreUpdate.Add([this] { events.push_back("score" + Score()); });
    }
    // User goals come first. It reads through match, which Rink sets before it adds the listeners
    // that call this.
    std::string Score() { return " " + std::to_string(match->UserScore()) + ":" + std::to_string(match->BotScore()); }
    // Frames until the puck is hidden by a goal.
    bool Scored() { return RunUntil([&] { return !puck->Object().ActiveSelf(); }, 300); }

    // These point into the scene built last: after scene.Unload they must not be used until Rink
    // has run again.
    OpenMatch* match = nullptr;
    Puck* puck = nullptr;
    Gates* gates = nullptr;
};

TEST_F(Goals, GoalCreditsTheLastOwnersSideThenAnnouncesAndReturnsThePuck)
{
    struct Case {
        bool user;
        Strings events;
    };
    // The gates report the puck while it is still shown and the score is old, the score changes
    // next, and the puck's own event comes last, when it is hidden and the new score can be read.
    const Case cases[] = {
        {true, {"enter: puck shown 0:0", "score 1:0", "goal: puck hidden 1:0"}},
        {false, {"enter: puck shown 0:0", "score 0:1", "goal: puck hidden 0:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        Rink(PlayerObject("Shooter", {0, 0.95f, 5}, c.user));
        Player& shooter = Get<Player>("Shooter");
        // A shot needs a carrier, so the take has to happen before the push.
        ASSERT_TRUE(RunUntil([&] { return shooter.OwningPuck() != nullptr; }, 10));
        shooter.AddPushForce({0, 0, 1});
        ASSERT_TRUE(Scored());
        EXPECT_EQ(events, c.events);
        events.clear();
        scene.Unload();
    }
}

// RunFor counts real seconds. The puck is still hidden after 0.48 s and back after 0.52 s at both
// scales. At scale 0.2 a delay counted in game time would last 2.5 real seconds and fail the
// second look.
TEST_F(Goals, PuckComesBackHalfARealSecondLaterAlsoInSlowMotion)
{
    for (const float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        Rink(PlayerObject("Shooter", {0, 0.95f, 5}, true));
        Player& shooter = Get<Player>("Shooter");
        ASSERT_TRUE(RunUntil([&] { return shooter.OwningPuck() != nullptr; }, 10));
        shooter.AddPushForce({0, 0, 1});
        shooter.SetPosition({4, 0.95f, 0});  // out of the way of the returning puck
        TimeScaler::SetTimeScale(scale);
        ASSERT_TRUE(Scored());
        RunFor(0.48);
        EXPECT_FALSE(puck->Object().ActiveSelf());
        RunFor(0.04);
        EXPECT_TRUE(puck->Object().ActiveSelf());
        // It returns to the place where it was built, at rest, and not to where the shooter let it
        // go.
        ExpectNear(puck->Transform().Position(), {0.55f, 0.1f, 5});
        ExpectNear(puck->Rigidbody()->Velocity(), {0, 0, 0});
        TimeScaler::SetTimeScale(1.0f);
        events.clear();
        scene.Unload();
    }
}

TEST_F(Goals, GoalBeforeAnyOwnerOnlyResetsThePuck)
{
    // An object without components fills the shooter's place, so nobody can own the puck. It has
    // to be set moving by hand, and at 10 units a second covers the 3 units to the gates in about
    // 0.3 s.
    Rink({{"name", "Nobody"}});
    puck->Rigidbody()->SetVelocity({0, 0, 10});
    ASSERT_TRUE(Scored());
    EXPECT_EQ(events, Strings{"enter: puck shown 0:0"});
    RunFor(0.52);
    EXPECT_TRUE(puck->Object().ActiveSelf());
    // Coming back after the half second adds no event either.
    EXPECT_EQ(events, Strings{"enter: puck shown 0:0"});
}

TEST_F(Goals, DefendersGoalScoresNothingButIsAnnounced)
{
    Rink(DefenderObject("Halfback", {0, 0.95f, 5}));
    auto& halfback = Get<Defender>("Halfback");
    ASSERT_TRUE(RunUntil([&] { return halfback.OwningPuck() != nullptr; }, 10));
    halfback.Shoot({0, 0, 1}, true);
    ASSERT_TRUE(Scored());
    // The owner is known, so the puck's event is raised, but a defender belongs to neither side
    // and no score line stands between the two.
    EXPECT_EQ(events, (Strings{"enter: puck shown 0:0", "goal: puck hidden 0:0"}));
    EXPECT_EQ(engine.Log().Lines().back(), "GOAL by defender Halfback");
}

TEST_F(Goals, GoalAfterTheMatchEndedChangesNoScore)
{
    Rink(PlayerObject("Shooter", {0, 0.95f, 5}, true));
    Player& shooter = Get<Player>("Shooter");
    ASSERT_TRUE(RunUntil([&] { return shooter.OwningPuck() != nullptr; }, 10));
    // Closed after the take and before the shot, so the goal itself falls into a finished match.
    match->Close();
    shooter.AddPushForce({0, 0, 1});
    ASSERT_TRUE(Scored());
    EXPECT_EQ(events, (Strings{"enter: puck shown 0:0", "goal: puck hidden 0:0"}));
}

TEST_F(Goals, GoalEffectShowsForTwoSecondsOfGameTime)
{
    Rink(PlayerObject("Shooter", {0, 0.95f, 5}, true));
    Player& shooter = Get<Player>("Shooter");
    SceneObject& effects = Find("Gates/GoalEffects");
    ASSERT_TRUE(RunUntil([&] { return shooter.OwningPuck() != nullptr; }, 10));
    TimeScaler::SetTimeScale(0.5f);
    shooter.AddPushForce({0, 0, 1});
    EXPECT_FALSE(effects.ActiveSelf());
    ASSERT_TRUE(Scored());
    EXPECT_TRUE(effects.ActiveSelf());
    // At half speed two seconds of game time are four real ones: still shown at 3.95 s, gone at
    // 4.05 s.
    RunFor(3.95);
    EXPECT_TRUE(effects.ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(effects.ActiveSelf());
    TimeScaler::SetTimeScale(1.0f);
}

TEST_F(Goals, SegmentEndsFollowTheGatesAndSwapWhenTheyTurnHalfRound)
{
    Build({GatesObject({0, 0, 0}, 0)});
    Gates& g = Get<Gates>("Gates");
    EXPECT_EQ(Gates::Instance(), &g);
    ExpectNear(g.MinAimPosition(), {-2, 0, 0});
    ExpectNear(g.MaxAimPosition(), {2, 0, 0});
    ExpectNear(g.MinSidePosition(), {-2, 0, 0});
    ExpectNear(g.MaxSidePosition(), {2, 0, 0});

    g.Transform().SetRotation(Euler(0, 180, 0));
    ExpectNear(g.MinAimPosition(), {2, 0, 0});
    ExpectNear(g.MaxAimPosition(), {-2, 0, 0});

    // Moved and turned a quarter, with the centre offset along the local forward.
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Wide", "position": [1, 0, 5], "rotation": [0, 90, 0],
        "components": [{"type": "Gates", "_aimWidth": 2, "_sideWidth": 6, "_offsetAimCenter": [0, 0, 1]}]}]})");
    for (SceneObject* root : SceneLoader(engine.Scenes()).BuildScene(scene, doc, "inline"))
        scene.Create(*root);
    Gates& wide = Get<Gates>("Wide");
    // A quarter turn points local forward along +x and local right along -z. The centre is (1, 0,
    // 5) plus 1 forward, so (2, 0, 5); half the aim width of 2 gives z 6 and 4, half the side
    // width of 6 gives z 8 and 2.
    ExpectNear(wide.MinAimPosition(), {2, 0, 6}, 1e-5f);
    ExpectNear(wide.MaxAimPosition(), {2, 0, 4}, 1e-5f);
    ExpectNear(wide.MinSidePosition(), {2, 0, 8}, 1e-5f);
    ExpectNear(wide.MaxSidePosition(), {2, 0, 2}, 1e-5f);

    // The editor's lines: blue side segment, red aim segment, lifted 0.1.
    const auto gizmos = wide.DrawGizmos();
    ASSERT_EQ(gizmos.size(), 2u);
    EXPECT_EQ(gizmos[0].color, Color(0, 0, 1, 1));
    ExpectNear(gizmos[0].lines.at(0).from, {2, 0.1f, 8}, 1e-5f);
    ExpectNear(gizmos[0].lines.at(0).to, {2, 0.1f, 2}, 1e-5f);
    EXPECT_EQ(gizmos[1].color, Color(1, 0, 0, 1));
    ExpectNear(gizmos[1].spheres.at(1).center, {2, 0.1f, 4}, 1e-5f);
    EXPECT_EQ(gizmos[1].spheres.at(1).radius, 0.1f);

    // The window's --debug pass gets the same lines in the same colours.
    platform::DebugDraw draw;
    wide.OnDrawDebug(draw);
    ASSERT_FALSE(draw.Segments().empty());
    // The side segment is drawn first and the aim segment last, so both ends of the list tell the
    // colours whatever number of segments lies between.
    EXPECT_EQ(draw.Segments().front().color, Color(0, 0, 1, 1));
    ExpectNear(draw.Segments().front().from, {2, 0.1f, 8}, 1e-5f);
    EXPECT_EQ(draw.Segments().back().color, Color(1, 0, 0, 1));
}

} // namespace
