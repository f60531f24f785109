/*
 * Tests two additions to the gates: half turns on a timer and a trigger zone that pushes players
 * away. The turning tests raise the static match start event, then watch the rotation frame by
 * frame and note when it begins to change. The push tests rebuild a small scene for each case and
 * measure the velocity gained in a single physics step.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "rink/Gates.h"
#include "rink/GatesPushTrigger.h"
#include "rink/RotatingGates.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

class RotatingGatesTest : public RinkTest {
protected:
    // Scaled game times at which a half turn began, over `seconds` after the
    // first match start; a second start follows `secondStart` later if positive.
    std::vector<double> TurnStarts(double seconds, double secondStart = -1)
    {
        nlohmann::json gates = GatesObject({0, 0, 5});
        gates["components"].push_back({{"type", "RotatingGates"}, {"_interval", 3}});
        Build({gates});
        Frames(1);
        const double start = engine.Clock().GameTime();
        Game::OnMatchStart.Raise();
        std::vector<double> starts;
        Quaternion last = Find("Gates").Transform().Rotation();
        bool turning = false;
        // Without a second start the flag is set from the outset, so the event is raised just
        // once.
        bool secondDone = secondStart <= 0;
        while (engine.Clock().GameTime() - start < seconds) {
            // Game time is a sum of small steps and may land a hair under the wanted moment; the
            // 1e-9 keeps that from delaying the start by a frame.
            if (!secondDone && engine.Clock().GameTime() - start >= secondStart - 1e-9) {
                Game::OnMatchStart.Raise();
                secondDone = true;
            }
            // Read before the frame runs, so a turn is dated from the beginning of the frame that
            // first shows movement.
            const double before = engine.Clock().GameTime() - start;
            Frames(1);
            const Quaternion now = Find("Gates").Transform().Rotation();
            const bool moved = now != last;
            // Only the change from still to moving is recorded. Two turns need at least one still
            // frame between them to be counted separately.
            if (moved && !turning)
                starts.push_back(before);
            turning = moved;
            last = now;
        }
        return starts;
    }
};

TEST_F(RotatingGatesTest, HalfTurnsFollowTheIntervalAfterEachTurn)
{
    const std::vector<double> starts = TurnStarts(10.0);
    ASSERT_EQ(starts.size(), 3u);
    // A turn lasts 0.3 s and the next interval of 3 s starts when it ends: 3.0, then 6.3, then
    // 9.6. A fourth would come at 12.9, after the 10 s watched.
    EXPECT_NEAR(starts[0], 3.0, 0.015);
    EXPECT_NEAR(starts[1], 6.3, 0.025);
    EXPECT_NEAR(starts[2], 9.6, 0.035);
    Gates& gates = *Gates::Instance();
    // Three half turns: the gates face the other way, and their aim segment with them.
    ExpectNear(gates.Transform().Forward(), {0, 0, -1}, 1e-4f);
    ExpectNear(gates.MinAimPosition(), {2, 0, 5}, 1e-4f);
}

TEST_F(RotatingGatesTest, EveryMatchStartAddsACycleOfItsOwn)
{
    const std::vector<double> starts = TurnStarts(10.0, 1.0);
    // The first start gives 3.0, 6.3 and 9.6. The second, 1 s later, gives 4.0 and 7.3, and its
    // next turn at 10.6 falls outside the window.
    const double expected[] = {3.0, 4.0, 6.3, 7.3, 9.6};
    ASSERT_EQ(starts.size(), std::size(expected));
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], expected[i], 0.035) << i;
}

TEST_F(RotatingGatesTest, NothingTurnsBeforeAMatchStartsAndTheSceneLeavesNoListener)
{
    nlohmann::json gates = GatesObject({0, 0, 5});
    gates["components"].push_back({{"type", "RotatingGates"}, {"_interval", 1}});
    Build({gates});
    const Quaternion at = Find("Gates").Transform().Rotation();
    // Three seconds pass at an interval of 1 s, so a timer running without a match would have
    // turned the gates by now.
    RunFor(3.0);
    EXPECT_EQ(Find("Gates").Transform().Rotation(), at);
    EXPECT_EQ(Game::OnMatchStart.Count(), 1u);
    scene.Unload();
    EXPECT_TRUE(Game::OnMatchStart.Empty());
}

// The velocity change one physics step of a zone's push gives a 60 kg player.
class PushZone : public RinkTest {
protected:
    Vector3 PushPerStep(const Vector3& player, const nlohmann::json& zone, bool kinematic = false)
    {
        scene.Unload();
        nlohmann::json p = PlayerObject("Bot", player, false);
        // The kinematic flag is written into the component at index 0, so this depends on the
        // order in which PlayerObject lists its components.
        p["components"][0]["_isKinematic"] = kinematic;
        Build({zone, p});
        Rigidbody& body = *Get<Player>("Bot").Rigidbody();
        // An entry first, then a stay every step, each pushing in the step after it.
        Frames(6);
        // Taking the difference over one frame leaves out the speed gathered earlier. The pushes
        // are so weak that the player has moved less than 0.001 by then, and its offset from the
        // zone still holds.
        const Vector3 before = body.Velocity();
        Frames(1);
        return body.Velocity() - before;
    }
    static nlohmann::json Zone(const Vector3& scale = Vector3(1.0f), const Vector3& centre = Vector3(0.0f))
    {
        // The zone sits at the players' height of 0.95, so the offsets in the cases are purely
        // horizontal.
        return {{"name", "Zone"},
                {"position", {0, 0.95, 0}},
                {"scale", Vec(scale)},
                {"components",
                 {{{"type", "SphereCollider"}, {"_isTrigger", true}, {"_radius", 2}, {"_center", Vec(centre)}},
                  {{"type", "GatesPushTrigger"}, {"_pushForce", 10}}}}};
    }
};

TEST_F(PushZone, FallsWithTheSquareOfTheDistanceFromTheZonesOwnPosition)
{
    constexpr float kStep = 10.0f / 60.0f * 0.01f;  // full force on 60 kg for one 0.01 s step
    struct Case {
        const char* name;
        Vector3 offset;
        Vector3 scale, centre;
        float factor;
    };
    // The factor is 1 - d²/r² with r = 2, and 0 from the radius outwards: at distance 1 it is 1 -
    // 1/4 = 0.75, which makes the push about 0.00125.
    const Case cases[] = {
        {"very close", {0.05f, 0, 0}, Vector3(1), Vector3(0), 1.0f - 0.05f * 0.05f / 4.0f},
        {"at its position", {0, 0, 0}, Vector3(1), Vector3(0), 0.0f},
        {"at distance 1", {1, 0, 0}, Vector3(1), Vector3(0), 0.75f},
        {"on a diagonal", {0.6f, 0, -0.8f}, Vector3(1), Vector3(0), 0.75f},
        {"at the radius, still in the trigger", {2, 0, 0}, Vector3(1), Vector3(0), 0.0f},
        {"beyond the radius, still in the trigger", {2.2f, 0, 0}, Vector3(1), Vector3(0), 0.0f},
        // A scale of 2 widens the trigger to 4, not the push.
        {"scaled zone, distance 1", {1, 0, 0}, Vector3(2), Vector3(0), 0.75f},
        {"scaled zone, distance 3", {3, 0, 0}, Vector3(2), Vector3(0), 0.0f},
        // The collider's centre sits on the player: the push still counts from the object.
        {"offset collider", {1, 0, 0}, Vector3(1), Vector3(1, 0, 0), 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 push = PushPerStep(Vector3(0, 0.95f, 0) + c.offset, Zone(c.scale, c.centre));
        // For the zero offset Normalized has to return finite numbers, since a factor of 0 would
        // not cancel a NaN.
        ExpectNear(push, Normalized(c.offset) * kStep * c.factor, 2e-6f);
        if (c.factor > 0.0f) {
            EXPECT_GT(glm::length(push), kStep * c.factor * 0.99f);
        }
    }
}

TEST_F(PushZone, AKinematicPlayerStaysPut)
{
    const Vector3 at{1, 0.95f, 0};
    EXPECT_EQ(PushPerStep(at, Zone(), true), Vector3(0.0f));
    // The scene built by PushPerStep is still loaded, so the player can be looked up here.
    EXPECT_EQ(Find("Bot").Transform().Position(), at);
}

} // namespace
