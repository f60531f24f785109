/*
 * Drives a mover along a straight track of length 10 and checks how far it gets, where it puts its
 * object or body, and which events it raises. Make builds the track and the car; the tests then
 * call Move by hand with a chosen step, or run engine frames that move it in the step its mode
 * asks for. Record logs events as they are raised, so the order inside one step can be checked. At
 * the end of the track a mover stops, jumps back to the start or turns round.
 */
#include <gtest/gtest.h>

#include "path/PathMover.h"
#include "path/PathScene.h"
#include "path/TangentialWaypath.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;
using Quill::Path::PathMover;
using Quill::Path::Waypath;
using Mode = Quill::Path::PathMover::UpdateMode;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Counts the physics steps of the frames it takes part in.
class StepCounter : public Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

class Mover : public ::testing::Test {
protected:
    // A straight track of length 10 along +x and a car on it.
    PathMover& Make(nlohmann::json settings = nlohmann::json::object(), bool withBody = false)
    {
        settings["type"] = "PathMover";
        // A key that is present with a null value counts as contained, so a test can ask for a
        // mover without a path.
        if (!settings.contains("_waypath"))
            settings["_waypath"] = "Track";
        const auto roots = PathScene::Build(
            engine,
            {PathScene::TangentialPath("Track", {{0, 0, 0}, {10, 0, 0}}),
             {{"name", "Car"}, {"position", {0, 5, 0}}, {"components", nlohmann::json::array({settings})}}},
            false);
        // These fields follow the latest call of Make. A test that makes several movers reaches
        // the earlier ones through the references it was given.
        track = roots[0]->GetComponent<Waypath>();
        car = roots[1];
        if (withBody) {
            body = &car->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
        }
        counter = &car->AddComponent<StepCounter>();
        // Comes last, so the body and the counter are already on the car when it is created in the
        // scene.
        for (SceneObject* root : roots)
            engine.ActiveScene().Create(*root);
        return *car->GetComponent<PathMover>();
    }

    // Steps the mover by hand and writes what it raised, in order.
    void Steps(PathMover& mover, int count, float step = 0.3f)
    {
        for (int i = 0; i < count; ++i)
            mover.Move(step);
    }
    void Record(PathMover& mover)
    {
        // The handler runs inside Move, so it sees the distance and position as they were at the
        // event, before the end of the track is dealt with. That is how the tests see an overshoot
        // that Repeat has already reset by the time Move returns.
        mover.OnMove.Add([this, &mover] {
            events.push_back("move");
            positions.push_back(car->Transform().Position());
            distances.push_back(mover.Distance());
        });
        // The text records whether the mover had already stopped when the event was raised.
        mover.OnPathFinish.Add([this, &mover] { events.push_back(mover.IsMoving() ? "finish, moving" : "finish"); });
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame();
    }

    Engine engine;
    Waypath* track = nullptr;
    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    StepCounter* counter = nullptr;
    std::vector<std::string> events;
    std::vector<Vector3> positions;
    std::vector<float> distances;
};

TEST_F(Mover, SettingsComeFromTheSceneWithTheirDefaults)
{
    PathMover& plain = Make({{"_waypath", nullptr}});
    EXPECT_EQ(plain.Path(), nullptr);
    EXPECT_EQ(plain.MoveSpeed(), 1.0f);
    EXPECT_EQ(plain.Mode(), Mode::Update);
    EXPECT_FALSE(plain.IsMoving());
    EXPECT_EQ(plain.Distance(), 0.0f);

    PathMover& set = Make({{"_moveSpeed", 2.5}, {"_updateMode", 2}});
    // track now points at the second build's path, so this also shows that the mover found its own
    // track and not the one of the earlier build.
    EXPECT_EQ(set.Path(), track);
    EXPECT_EQ(set.MoveSpeed(), 2.5f);
    EXPECT_EQ(set.Mode(), Mode::Physic);
}

// Speed 1, steps of 0.3, length 10: the 34th step reaches 10.2.
TEST_F(Mover, StopPlacesTheOvershootThenStopsBeforeFinishing)
{
    PathMover& mover = Make({{"_endMoveType", 0}});
    mover.SetIsMoving(true);
    Record(mover);
    Steps(mover, 33);
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_EQ(events, std::vector<std::string>(33, "move"));
    ExpectNear(positions.back(), {9.9f, 0, 0}, 1e-4f);

    // A plain "finish" means that IsMoving was already false inside the handler; a stop made after
    // the event would have logged "finish, moving".
    Steps(mover, 1);
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()), (std::vector<std::string>{"move", "finish"}));
    // The distance itself is not cut to the length; only the position is held at the track's end.
    EXPECT_NEAR(mover.Distance(), 10.2f, 1e-4f);
    ExpectNear(positions.back(), {10, 0, 0});  // the track's answer for 10.2
    EXPECT_FALSE(mover.IsMoving());

    // Moving again without a new distance ends at once with another finish.
    mover.SetIsMoving(true);
    // The log holds 34 moves and one finish by now, so the new events begin at index 35.
    Steps(mover, 1);
    EXPECT_EQ(std::vector<std::string>(events.begin() + 35, events.end()), (std::vector<std::string>{"move", "finish"}));
}

TEST_F(Mover, RepeatJumpsBackToTheStartAfterTheEnd)
{
    PathMover& mover = Make({{"_endMoveType", 1}});
    mover.SetIsMoving(true);
    Record(mover);
    Steps(mover, 34);
    EXPECT_NEAR(distances.back(), 10.2f, 1e-4f);  // placed at the overshoot first
    ExpectNear(positions.back(), {10, 0, 0});
    // The overshoot of 0.2 is dropped and not carried into the next lap, so the next step gives
    // 0.3 and not 0.5.
    EXPECT_EQ(mover.Distance(), 0.0f);
    Steps(mover, 1);
    EXPECT_FLOAT_EQ(mover.Distance(), 0.3f);
    ExpectNear(positions.back(), {0.3f, 0, 0});
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_EQ(std::count(events.begin(), events.end(), "move"), 35);
    EXPECT_EQ(events.size(), 35u);  // never a finish
}

TEST_F(Mover, PingPongTurnsAtBothEndsAndWalksTheOvershootBack)
{
    PathMover& mover = Make({{"_endMoveType", 2}});
    mover.SetIsMoving(true);
    Record(mover);
    Steps(mover, 34);
    EXPECT_NEAR(mover.Distance(), 10.2f, 1e-4f);
    // The step that passed the end only turned the direction round. This one takes 0.3 off 10.2,
    // with no clamp to 10 in between.
    Steps(mover, 1);
    EXPECT_NEAR(mover.Distance(), 9.9f, 1e-4f);
    // Down to 0 or just below it, then up again.
    Steps(mover, 40);
    // From 9.9 it takes 33 steps to come to about 0, and rounding decides whether that step or the
    // one after it, near -0.3, makes the turn. Either way some of the 40 steps are left to climb
    // again, so low + 1 exists.
    const auto low = std::min_element(distances.begin(), distances.end());
    EXPECT_LE(*low, 0.0f);
    EXPECT_GT(*low, -0.3f);
    EXPECT_NEAR(*(low + 1) - *low, 0.3f, 1e-5f);
    // The steps after the lowest point are counted and each adds 0.3, so a second turn or a jump
    // among them would show.
    EXPECT_NEAR(distances.back(), *low + 0.3f * float(distances.end() - low - 1), 1e-4f);
    // A mover that turned one step too late would reach 10.5.
    EXPECT_LE(*std::max_element(distances.begin(), distances.end()), 10.3f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish"), 0);
}

TEST_F(Mover, AHandlerOfTheFinishCanStartTheLapAgain)
{
    // 6 units a second at 60 frames a second: 0.1 a frame.
    PathMover& mover = Make({{"_endMoveType", 0}, {"_moveSpeed", 6}, {"_moveOnStart", true}});
    int laps = 0;
    // Works because the mover stops before it raises the finish: a stop made after the handlers
    // would undo the SetIsMoving here.
    mover.OnPathFinish.Add([&] {
        ++laps;
        mover.SetDistance(0);
        mover.SetIsMoving(true);
    });
    Frames(98);
    EXPECT_EQ(laps, 0);
    for (int i = 0; i < 4 && laps == 0; ++i)  // 100 frames of 0.1, give or take the rounding
        Frames(1);
    EXPECT_EQ(laps, 1);
    EXPECT_TRUE(mover.IsMoving());
    Frames(10);
    // The lap began again at 0, so ten frames of 0.1 give 1.
    EXPECT_NEAR(mover.Distance(), 1.0f, 1e-3f);
    ExpectNear(car->Transform().Position(), {1, 0, 0}, 1e-3f);
}

// Each mode advances in its own step and by that step's length: the scaled
// frame time, or the physics step that slow motion shortens with the scale.
TEST_F(Mover, ModesAdvanceByTheirStepAlsoInSlowMotion)
{
    for (const Mode mode : {Mode::Update, Mode::FixedUpdate, Mode::Physic}) {
        for (const float scale : {1.0f, 0.2f}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " scale " << scale);
            // The engine is shared by the six rounds, so the track and car of the last round are
            // cleared before new ones are made.
            engine.ActiveScene().Unload();
            PathMover& mover = Make({{"_updateMode", int(mode)}, {"_moveSpeed", 2}, {"_endMoveType", 1}}, true);
            mover.SetIsMoving(true);
            engine.Clock().SetTimeScale(scale);
            engine.Clock().SetPhysicsStep(0.01f * scale);
            // 60 frames are one second of real time, so the scaled time is 1 or 0.2 and the
            // distance at speed 2 is about 2 or 0.4.
            float frameTime = 0.0f;
            for (int i = 0; i < 60; ++i) {
                engine.Frame();
                frameTime += engine.Clock().FrameTime();
            }
            const float stepped = counter->steps * engine.Clock().PhysicsStep();
            EXPECT_NEAR(frameTime, scale, 1e-4f);
            // The physics steps may lag the frames by up to one step, 0.01 times the scale, so the
            // tolerance is just over that.
            EXPECT_NEAR(stepped, scale, 0.011f * scale);
            EXPECT_NEAR(mover.Distance(), 2 * (mode == Mode::Update ? frameTime : stepped), 1e-4f);
        }
    }
}

TEST_F(Mover, FrameModeMovesInFramesAndPhysicsModesOnlyInSteps)
{
    PathMover& framed = Make({{"_updateMode", 0}});
    PathMover& stepped = Make({{"_updateMode", 1}});
    framed.SetIsMoving(true);
    stepped.SetIsMoving(true);
    engine.Clock().SetPhysicsStep(0.05f);  // one step every third frame at 60 per second
    // Two frames are 0.033 s, short of the 0.05 s step; the third completes it, and the stepped
    // mover catches up in one move.
    Frames(2);
    EXPECT_NEAR(framed.Distance(), 2.0f / 60, 1e-6f);
    EXPECT_EQ(stepped.Distance(), 0.0f);
    Frames(1);
    EXPECT_NEAR(framed.Distance(), 3.0f / 60, 1e-6f);
    EXPECT_FLOAT_EQ(stepped.Distance(), 0.05f);
}

TEST_F(Mover, TransformModesPlaceTheObjectAndTurnItOnlyWhenAsked)
{
    for (const bool look : {true, false}) {
        SCOPED_TRACE(look);
        PathMover& mover = Make({{"_lookDirection", look}}, true);
        mover.SetDistance(4);
        mover.UpdatePosition();
        ExpectNear(car->Transform().Position(), {4, 0, 0});
        // The track runs along +x, so a turned car faces +x and an unturned one keeps its forward
        // of +z.
        ExpectNear(car->Transform().Forward(), look ? Vector3(1, 0, 0) : Vector3(0, 0, 1));
        // The body is not the transform modes' business: it is still where
        // it was until the next physics step takes the transform to it.
        ExpectNear(body->Position(), {0, 5, 0});
    }
}

TEST_F(Mover, PhysicModeTeleportsAndTurnsTheBodyEvenWithoutLookDirection)
{
    PathMover& mover = Make({{"_updateMode", 2}, {"_lookDirection", false}, {"_moveOnStart", true}}, true);
    Frames(1);  // readiness finds the body; one frame steps 1/60 s in 0.01 s steps
    // With no step taken the distance check below would compare 0 with 0 and prove nothing.
    ASSERT_GT(counter->steps, 0);
    EXPECT_FLOAT_EQ(mover.Distance(), counter->steps * engine.Clock().PhysicsStep());
    // The body leaves its starting height of 5 for the track, at speed 1: a single step of 0.01 s
    // would put it at x = 0.01.
    ExpectNear(body->Position(), {mover.Distance(), 0, 0});
    ExpectNear(body->Rotation() * kForward, {1, 0, 0});
    // Placing the body places its object with it.
    ExpectNear(car->Transform().Position(), body->Position());
    ExpectNear(car->Transform().Forward(), {1, 0, 0});
}

TEST_F(Mover, PhysicModeWithoutABodyPlacesTheObjectAsTheBodyWouldBe)
{
    PathMover& mover = Make({{"_updateMode", 2}, {"_lookDirection", false}});
    mover.SetDistance(3);
    mover.UpdatePosition();
    ExpectNear(car->Transform().Position(), {3, 0, 0});
    // Turned although _lookDirection is false, as a body would be; in the transform modes the same
    // setting leaves the rotation alone.
    ExpectNear(car->Transform().Forward(), {1, 0, 0});
}

TEST_F(Mover, StartsOnReadinessOnlyWhenAskedAndGivenAPath)
{
    PathMover& eager = Make({{"_moveOnStart", true}});
    PathMover& idle = Make();
    PathMover& lost = Make({{"_moveOnStart", true}, {"_waypath", nullptr}});
    // Building the mover does not start it. The first frame does, and already moves it.
    EXPECT_FALSE(eager.IsMoving());
    Frames(1);
    EXPECT_TRUE(eager.IsMoving());
    EXPECT_GT(eager.Distance(), 0.0f);
    EXPECT_FALSE(idle.IsMoving());
    EXPECT_FALSE(lost.IsMoving());
}

TEST_F(Mover, WithoutAPathNothingAdvances)
{
    PathMover& pathless = Make({{"_waypath", nullptr}});
    // The flag can be set without a path, so it is the missing path that has to hold the distance
    // and the event back.
    pathless.SetIsMoving(true);
    PathMover& orphan = Make();
    orphan.SetIsMoving(true);
    int moves = 0;
    pathless.OnMove.Add([&] { ++moves; });
    Frames(3);
    EXPECT_EQ(pathless.Distance(), 0.0f);
    EXPECT_EQ(moves, 0);
    pathless.Move(1.0f);  // also by hand
    EXPECT_EQ(pathless.Distance(), 0.0f);

    const float before = orphan.Distance();
    EXPECT_GT(before, 0.0f);
    engine.Destroy(orphan.Path()->Object());
    Frames(1);  // the destroy lands at the end of this frame
    // Read after the frame of the destroy, since the path is still there during it and the mover
    // may take one more step.
    const float after = orphan.Distance();
    Frames(3);
    // The mover answers null for a destroyed path, so a caller can test for it.
    EXPECT_EQ(orphan.Path(), nullptr);
    EXPECT_EQ(orphan.Distance(), after);
}

TEST_F(Mover, AHandlerMayTakeThePathAwayMidStep)
{
    PathMover& mover = Make({{"_endMoveType", 0}});
    mover.SetIsMoving(true);
    mover.SetDistance(9.9f);
    // 9.9 and a step of 1 give 10.9, past the end, where this end type would stop and raise the
    // finish. The handler runs before that, so the mover has to look at its path again after
    // OnMove; with none left it skips the end and keeps 10.9.
    mover.OnMove.Add([&] { mover.SetPath(nullptr); });
    int finishes = 0;
    mover.OnPathFinish.Add([&] { ++finishes; });
    mover.Move(1.0f);
    EXPECT_EQ(finishes, 0);
    EXPECT_NEAR(mover.Distance(), 10.9f, 1e-5f);
}

} // namespace
