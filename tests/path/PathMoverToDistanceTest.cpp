#include <gtest/gtest.h>

#include "path/PathMoverToDistance.h"
#include "path/PathScene.h"
#include "path/RadialWaypath.h"
#include "path/TangentialWaypath.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;
using Quill::Path::PathMover;
using Quill::Path::PathMoverToDistance;
using Quill::Path::Waypath;

namespace {

class ToDistance : public ::testing::Test {
protected:
    // A straight track of length 10 along +z and a mover on it, stepped by hand.
    PathMoverToDistance& Make(nlohmann::json settings = nlohmann::json::object())
    {
        settings["type"] = "PathMoverToDistance";
        settings["_waypath"] = "Track";
        const auto roots = PathScene::Build(
            engine, {PathScene::TangentialPath("Track", {{0, 0, 0}, {0, 0, 10}}),
                     {{"name", "Keeper"}, {"components", nlohmann::json::array({settings})}}});
        auto& mover = *roots[1]->GetComponent<PathMoverToDistance>();
        mover.OnMove.Add([this, &mover] { distances.push_back(mover.Distance()); });
        mover.OnDestination.Add([this, &mover] {
            arrivals.push_back(mover.Distance());
            movingAtArrival = mover.IsMoving();
        });
        return mover;
    }
    // As the engine's steps do: only while it is moving.
    void Steps(PathMover& mover, int count, float step = 0.3f)
    {
        for (int i = 0; i < count && mover.IsMoving(); ++i)
            mover.Move(step);
    }

    Engine engine;
    std::vector<float> distances;
    std::vector<float> arrivals;
    bool movingAtArrival = true;
};

TEST_F(ToDistance, RunsBackwardAndStopsExactlyOnTheTarget)
{
    PathMoverToDistance& mover = Make();
    mover.SetDistance(5);
    mover.MoveToDistance(2);
    EXPECT_TRUE(mover.IsMoving());
    Steps(mover, 9);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_NEAR(mover.Distance(), 2.3f, 1e-5f);
    Steps(mover, 2);  // 10 steps of 0.3, or one more for the rounding
    ASSERT_EQ(arrivals, std::vector<float>{2.0f});
    EXPECT_EQ(mover.Distance(), 2.0f);
    EXPECT_FALSE(movingAtArrival);
    EXPECT_FALSE(mover.IsMoving());
    for (std::size_t i = 1; i < distances.size(); ++i)
        EXPECT_LT(distances[i], distances[i - 1]);
    EXPECT_GE(*std::min_element(distances.begin(), distances.end()), 2.0f);
    EXPECT_EQ(mover.Transform().Position(), Vector3(0, 0, 2));
}

TEST_F(ToDistance, ForwardPastTheTrackEndIgnoresTheEndBehaviour)
{
    PathMoverToDistance& mover = Make({{"_endMoveType", 0}});
    int finishes = 0;
    mover.OnPathFinish.Add([&] { ++finishes; });
    mover.SetDistance(9);
    mover.MoveToDistance(12);
    Steps(mover, 20);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(arrivals, std::vector<float>{12.0f});
}

TEST_F(ToDistance, AskedForItsOwnDistanceItArrivesOnTheNextStep)
{
    PathMoverToDistance& mover = Make();
    mover.SetDistance(3);
    mover.MoveToDistance(3);
    EXPECT_TRUE(arrivals.empty());
    mover.Move(0.3f);
    EXPECT_EQ(arrivals, std::vector<float>{3.0f});
    EXPECT_FALSE(mover.IsMoving());
}

// Before any target the direction is 0: a step keeps the larger of the
// distance and the default target 0, and arrives when they are equal.
TEST_F(ToDistance, BeforeAnyTargetAStepOnlyLiftsTheDistanceToZero)
{
    struct Case {
        float distance;
        float after;
        bool arrives;
    };
    for (const Case c : {Case{4, 4, false}, Case{0, 0, true}, Case{-1, 0, true}}) {
        SCOPED_TRACE(c.distance);
        PathMoverToDistance& mover = Make();
        arrivals.clear();
        mover.SetDistance(c.distance);
        mover.Move(0.3f);
        EXPECT_EQ(mover.Distance(), c.after);
        EXPECT_EQ(arrivals.size(), c.arrives ? 1u : 0u);
    }
}

// What a goal state does in a shoot-out: a mover added at run time on the
// goal's arc, driving the player's body in the physics steps at 2 units a
// second of game time.
TEST_F(ToDistance, AddedAtRunTimeItGlidesTheBodyAlongTheGoalArc)
{
    const auto roots = PathScene::Build(
        engine, {{{"name", "Gates"}, {"components", {{{"type", "RadialWaypath"}, {"_radius", 2}, {"_angle", 180}}}}},
                 {{"name", "Player"}}});
    Waypath& arc = *roots[0]->GetComponent<Waypath>();
    SceneObject& player = *roots[1];
    auto& body = player.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    auto& mover = player.AddComponent<PathMoverToDistance>();
    mover.SetPath(&arc);
    mover.SetMode(PathMover::UpdateMode::Physic);
    mover.SetIsMoving(false);
    mover.SetMoveSpeed(2);
    mover.SetDistance(arc.TotalDistance() * 0.5f);
    int arrived = 0;
    mover.OnDestination.Add([&] { ++arrived; });

    // Slow motion: a fifth of the speed in game time and steps.
    engine.Clock().SetTimeScale(0.2f);
    engine.Clock().SetPhysicsStep(0.002f);
    engine.Frame();
    EXPECT_EQ(body.Position(), Vector3(0, 0, 0));  // not moving yet
    mover.MoveToDistance(arc.TotalDistance());
    for (int i = 0; i < 60; ++i)
        engine.Frame();
    EXPECT_NEAR(mover.Distance(), arc.TotalDistance() * 0.5f + 2 * 0.2f, 0.01f);
    EXPECT_EQ(arrived, 0);
    for (int i = 0; i < 60 * 20 && arrived == 0; ++i)
        engine.Frame();
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(mover.Distance(), arc.TotalDistance());
    // The end of the arc is the goal's right, and the body faces outward there.
    EXPECT_NEAR(body.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body.Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR((body.Rotation() * kForward).x, 1.0f, 1e-4f);
}

} // namespace
