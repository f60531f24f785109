#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "game/BullitMatch.h"
#include "game/ClassicMatch.h"
#include "path/PathMover.h"
#include "path/RadialWaypath.h"
#include "platform/physics/Contact.h"
#include "platform/services/Log.h"
#include "rink/Gates.h"
#include "rink/Goalkeeper.h"
#include "rink/Halfback.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

// On the puck's object after the puck: what a contact reported (the velocity
// the solver left) and the body's velocity once the puck's handlers ran, and
// the velocity in each later physics step after the puck's own update.
class ContactProbe : public Component {
public:
    // Must be set before the first contact, since the collision handler reads through it.
    Ref<Rigidbody> body;
    std::vector<Vector3> reported, handled, steps;

    // Both lists grow together, so entry i of each belongs to the same contact.
    void OnCollision(const Contact& contact) override
    {
        reported.push_back(contact.relativeVelocity);
        handled.push_back(body->Velocity());
    }

protected:
    void OnPhysicsStep() override
    {
        // Steps before the first contact are skipped, which makes steps[0] the first physics step
        // after it.
        if (!reported.empty())
            steps.push_back(body->Velocity());
    }
};

// A speed of 0 keeps the keeper standing on its arc. The bounciness is written into the component
// at index 1, so this depends on the order in which UnitObject lists its components.
nlohmann::json GoalkeeperObject(float speed, int endMoveType = 2)
{
    nlohmann::json o = UnitObject("Goalkeeper", {0, 0.95f, 0},
                                  {{{"type", "PathMover"},
                                    {"_moveSpeed", speed},
                                    {"_endMoveType", endMoveType},
                                    {"_updateMode", 2}},
                                   {{"type", "Goalkeeper"}}},
                                  0.0f, true);
    // A lively pad: the knock-back keeps most of the incoming speed.
    o["components"][1]["_bounciness"] = 1.0;
    return o;
}

// The width is the full length of the track, half on either side of the position: 4 gives 2 each
// way. Yaw turns the track with the body. The stick's path starts at the root, so the object must
// keep the name Halfback.
nlohmann::json HalfbackObject(const Vector3& position, float width, float yaw = 0.0f)
{
    nlohmann::json o = UnitObject("Halfback", position,
                                  {{{"type", "Halfback"}, {"_puckContainer", "Halfback/Stick"}, {"_moveWidth", width}}},
                                  0.0f, true);
    o["rotation"] = {0, yaw, 0};
    return o;
}

class Defenders : public RinkTest {};

// The knock-back doubles what the bounce left, up to the puck's own limit
// at once: a puck knocked back never flies a step faster than a full shot.
TEST_F(Defenders, GoalkeeperDoublesTheReportedVelocityUpToThePucksLimit)
{
    for (const float incoming : {3.0f, 9.5f}) {
        SCOPED_TRACE("puck in at " + std::to_string(incoming));
        Build({{{"name", "Game"}, {"components", {{{"type", "TestGame"}}}}}, GatesObject({0, 0, 4}, 180),
               GoalkeeperObject(0.0f), PuckObject({0, 0.1f, -20})});
        Frames(1);
        const Vector3 keeper = Find("Goalkeeper").Transform().Position();

        Puck& puck = Get<Puck>("Puck");
        auto& probe = Find("Puck").AddComponent<ContactProbe>();
        probe.body = puck.Rigidbody();
        puck.Transform().SetPosition({keeper.x, 0.1f, keeper.z - 4});
        puck.Rigidbody()->SetVelocity({0, 0, incoming});
        ASSERT_TRUE(RunUntil([&] { return probe.steps.size() >= 1; }, 400));

        ASSERT_EQ(probe.reported.size(), 1u);
        const Vector3 reported = probe.reported[0];
        EXPECT_LT(reported.z, -0.5f * incoming) << "bounced back off the pad";
        if (glm::length(reported) * 2.0f <= 10.0f) {
            EXPECT_EQ(probe.handled[0], reported * 2.0f);
        } else {
            EXPECT_NEAR(glm::length(probe.handled[0]), 10.0f, 1e-4f);
            ExpectNear(Normalized(probe.handled[0]), Normalized(reported), 1e-5f);
        }
        EXPECT_LE(glm::length(probe.steps[0]), 10.0f + 1e-4f);
        EXPECT_EQ(puck.LastOwner(), nullptr) << "a goalkeeper never takes the puck";
        scene.Unload();
    }
}

TEST_F(Defenders, GoalkeeperStandsAsideInAShootOutAndStartsMidArcOtherwise)
{
    Build({{{"name", "Game"}, {"components", {{{"type", "TestGame"}}}}}, GatesObject({0, 0, 4}, 180),
           GoalkeeperObject(0.0f), PuckObject({0, 0.1f, -3})});
    auto& game = Get<TestGame>("Game");
    game.Install(std::make_unique<ClassicMatch>(60.0f));
    Frames(1);
    SceneObject& keeper = Find("Goalkeeper");
    auto& mover = *keeper.GetComponent<Quill::Path::PathMover>();
    Quill::Path::RadialWaypath& arc = *Gates::Instance()->Waypath();
    EXPECT_TRUE(keeper.ActiveSelf());
    EXPECT_EQ(mover.Path(), &arc);
    EXPECT_TRUE(mover.IsMoving());
    // At speed 0 the mover counts as moving but gains no distance, so the keeper can be compared
    // with the exact middle of the arc.
    EXPECT_FLOAT_EQ(mover.Distance(), arc.TotalDistance() * 0.5f);
    ExpectNear(keeper.Transform().Position(), arc.GetPosition(arc.TotalDistance() * 0.5f), 1e-4f);

    // Raising the event by hand tells the keeper of a shoot-out without installing that match in
    // the game.
    BullitMatch shootOut;
    Game::OnMatchChange.Raise(shootOut);
    EXPECT_FALSE(keeper.ActiveSelf());
    // Inactive, it still listens, and the next timed match brings it back.
    EXPECT_EQ(Game::OnMatchChange.Count(), 1u);
    game.Install(std::make_unique<ClassicMatch>(60.0f));
    EXPECT_TRUE(keeper.ActiveSelf());
}

TEST_F(Defenders, GoalkeeperKeepsMovingOnItsArcAndLeavesNoSubscriptionBehind)
{
    struct Case {
        const char* name;
        bool inactiveAtEnd;
        bool destroyFirst;
    };
    for (const Case c : {Case{"unload while active", false, false}, Case{"unload while inactive", true, false},
                         Case{"destroyed", false, true}}) {
        SCOPED_TRACE(c.name);
        {
            // The engine lives in an inner block, so it is torn down before the listener count
            // after the block is read.
            platform::Engine other;
            platform::Scene& s = other.ActiveScene();
            other.Clock().SetTargetFrameRate(100);
            nlohmann::json doc = {{"objects", {GatesObject({0, 0, 4}, 180), GoalkeeperObject(2.0f)}}};
            for (SceneObject* root : SceneLoader(other.Scenes()).BuildScene(s, doc, "keeper"))
                s.Create(*root);
            SceneObject& keeper = *s.Find("Goalkeeper");
            auto& mover = *keeper.GetComponent<Quill::Path::PathMover>();
            // A ping-pong mover never parks at an end.
            float lowest = 1e9f, highest = -1e9f;
            // 800 frames at 100 per second are 8 s, or 16 units of travel at speed 2, enough to
            // visit both ends. A frame moves the keeper 0.02, so a sample can miss an end by a
            // little, within the 0.05 allowed.
            for (int i = 0; i < 800; ++i) {
                other.Frame();
                lowest = std::min(lowest, mover.Distance());
                highest = std::max(highest, mover.Distance());
            }
            EXPECT_TRUE(mover.IsMoving());
            EXPECT_LT(lowest, 0.05f);
            EXPECT_GT(highest, Gates::Instance()->Waypath()->TotalDistance() - 0.05f);
            EXPECT_EQ(Game::OnMatchChange.Count(), 1u);
            // Here the engine goes down with the keeper switched off, and an inactive keeper has
            // to drop its subscription as well.
            if (c.inactiveAtEnd) {
                BullitMatch shootOut;
                Game::OnMatchChange.Raise(shootOut);
                EXPECT_FALSE(keeper.ActiveSelf());
            }
            if (c.destroyFirst) {
                other.Destroy(keeper);
                // The destroyed keeper is given a frame to go before the listeners are checked,
                // while its engine is still running.
                other.Frame();
                EXPECT_TRUE(Game::OnMatchChange.Empty());
            }
        }
        EXPECT_TRUE(Game::OnMatchChange.Empty());
    }
}

TEST_F(Defenders, HalfbackSlidesOnItsTrackInATwoSecondCycle)
{
    struct Case {
        float yaw;
        Vector3 axis;  // the track's direction, the start rotation's right axis
    };
    for (const Case c : {Case{0, {1, 0, 0}}, Case{90, {0, 0, -1}}}) {
        SCOPED_TRACE(c.yaw);
        scene.Unload();
        Build({HalfbackObject({1, 0.95f, 3}, 4.0f, c.yaw)});
        Halfback& halfback = Get<Halfback>("Halfback");
        const Vector3 start{1, 0.95f, 3};
        std::vector<float> along;
        for (int i = 0; i < 400; ++i) {
            Frames(1);
            const Vector3 offset = halfback.Transform().Position() - start;
            // Taking away the part of the offset along the axis leaves the sideways drift, which
            // must be zero. The phase is random, so no particular position is expected at any
            // step.
            ExpectNear(offset - c.axis * glm::dot(offset, c.axis), Vector3(0.0f), 1e-4f);
            along.push_back(glm::dot(offset, c.axis));
        }
        // A cycle runs 4 units out and 4 back in 2 s, which is 0.04 per step. The sampled extremes
        // can fall short of the true ends by about that much.
        EXPECT_NEAR(*std::min_element(along.begin(), along.end()), -2.0f, 0.041f);
        EXPECT_NEAR(*std::max_element(along.begin(), along.end()), 2.0f, 0.041f);
        // 2 s of physics time (200 steps) later it is back where it was.
        for (std::size_t i = 0; i + 200 < along.size(); ++i)
            ASSERT_NEAR(along[i], along[i + 200], 1e-3f) << "step " << i;
        // The ends are worked out from the position and rotation passed in, not from where the
        // halfback is now. With yaw 90 and a start at z = 3, the minimum is at z = 5 and the
        // maximum at z = 1.
        ExpectNear(halfback.MinMovePosition(start, Euler(0, c.yaw, 0)), start - c.axis * 2.0f, 1e-5f);
        ExpectNear(halfback.MaxMovePosition(start, Euler(0, c.yaw, 0)), start + c.axis * 2.0f, 1e-5f);
    }
}

TEST_F(Defenders, HalfbackStartsAtARandomPhase)
{
    std::vector<float> starts;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        EngineSettings settings;
        settings.seed = seed;
        // The seed is part of the settings an engine is built with, so each seed gets a new
        // engine.
        platform::Engine other(settings);
        other.Clock().SetTargetFrameRate(100);
        nlohmann::json doc = {{"objects", {HalfbackObject({0, 0.95f, 0}, 4.0f)}}};
        for (SceneObject* root : SceneLoader(other.Scenes()).BuildScene(other.ActiveScene(), doc, "halfback"))
            other.ActiveScene().Create(*root);
        other.Frame();
        starts.push_back(other.ActiveScene().Find("Halfback")->Transform().Position().x);
    }
    // Two equal starts are accepted; only three equal ones fail. The seeds are fixed, so the
    // outcome does not vary from run to run.
    EXPECT_FALSE(starts[0] == starts[1] && starts[1] == starts[2]);
}

TEST_F(Defenders, HalfbackSweepsAPlayerInItsWayAsAMovingBodyAtMostAtADash)
{
    // A track of 8 at speed 1: the halfback slides at 8 units per second.
    Build({HalfbackObject({0, 0.95f, 0}, 8.0f), PlayerObject("Bot", {0, 0.95f, 20}, false)});
    Halfback& halfback = Get<Halfback>("Halfback");
    Frames(1);
    const float before = halfback.Transform().Position().x;
    Frames(1);
    const float x = halfback.Transform().Position().x;
    const float heading = x > before ? 1.0f : -1.0f;
    // Ahead of it on the track, out of reach of its next step.
    Player& bot = Get<Player>("Bot");
    bot.SetPosition({std::clamp(x + heading * 1.2f, -3.0f, 3.0f), 0.95f, 0});
    float fastest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        fastest = std::max(fastest, std::abs(bot.Rigidbody()->Velocity().x));
    }
    // Pushed along as by a moving body, but never flung past a dash.
    EXPECT_GT(fastest, 4.0f);
    EXPECT_LE(fastest, bot.DashSpeed() + 1e-3f);
}

class HalfbackShots : public RinkTest {
protected:
    // A standing halfback (no track) at the origin, the puck coming at it.
    void Rink(const Vector3& user, const Vector3& bot, bool withGates = false)
    {
        std::vector<nlohmann::json> objects = {{{"name", "Game"}, {"components", {{{"type", "TestGame"}}}}},
                                               ParticlesObject(), HalfbackObject({0, 0.95f, 0}, 0.0f),
                                               PlayerObject("User", user, true), PlayerObject("Bot", bot, false),
                                               PuckObject({-3, 0.1f, 0})};
        if (withGates)
            objects.push_back(GatesObject({0, 0, 5}));
        Build(objects);
        // The match pointer and the handlers belong to the rink just built and are replaced by the
        // next call.
        match = &Get<TestGame>("Game").Install();
        Puck& puck = Get<Puck>("Puck");
        puck.OnOwned.Add([this] { ownedAt = engine.Clock().GameTime(); });
        // Deafness and facing are noted at the moment of the push, because either may have changed
        // by the time the waiting test looks.
        puck.OnPushed.Add([this, &puck] {
            pushedAt = engine.Clock().GameTime();
            deafened = puck.Deafened();
            facing = Get<Halfback>("Halfback").Transform().Forward();
        });
        puck.OnGates.Add([this] { ++goals; });
        puck.Rigidbody()->SetVelocity({6, 0, 0});
    }
    OpenMatch* match = nullptr;
    // Negative means it has not happened yet. The tests wait for a value of 0 or more, so both are
    // put back to -1 before another case.
    double ownedAt = -1, pushedAt = -1;
    bool deafened = false;
    Vector3 facing{0.0f};
    int goals = 0;
};

TEST_F(HalfbackShots, TakesThePuckAndShootsItDeafenedAtTheNearerPlayerAfterItsPause)
{
    struct Case {
        Vector3 user, bot, target;
    };
    // In the first case the user at 6 is nearer than the bot at 9. In the second the bot is 5 away
    // and the user about 11.3, so the target changes sides.
    const Case cases[] = {
        {{0, 0.95f, 6}, {0, 0.95f, -9}, {0, 0.95f, 6}},
        {{8, 0.95f, 8}, {-4, 0.95f, -3}, {-4, 0.95f, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x);
        scene.Unload();
        ownedAt = pushedAt = -1;
        Rink(c.user, c.bot);
        ASSERT_TRUE(RunUntil([&] { return pushedAt >= 0; }, 300));
        EXPECT_EQ(Get<Puck>("Puck").LastOwner(), &Get<Halfback>("Halfback"));
        const double pause = pushedAt - ownedAt;
        // The pause lies between 0.2 and 0.4 s, with slack for one step of 0.01 s at either end.
        EXPECT_GE(pause, 0.2 - 0.011);
        EXPECT_LE(pause, 0.4 + 0.011);
        EXPECT_TRUE(deafened);
        // Player and halfback stand at the same height, so the aim is level: a bot at (-4, -3)
        // gives a facing of (-0.8, 0, -0.6).
        ExpectNear(facing, Normalized(c.target - Vector3(0, 0.95f, 0)), 1e-4f);
    }
}

TEST_F(HalfbackShots, ADefendersGoalScoresNothingButIsLoggedAndAnnounced)
{
    // The only player stands behind the gates, so the shot goes in.
    Rink({0, 0.95f, 9}, {0, 0.95f, 40}, true);
    ASSERT_TRUE(RunUntil([&] { return goals > 0; }, 400));
    EXPECT_EQ(match->UserScore(), 0);
    EXPECT_EQ(match->BotScore(), 0);
    const auto& lines = engine.Log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GOAL by defender Halfback"), lines.end());
}

} // namespace
