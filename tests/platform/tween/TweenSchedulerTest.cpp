#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenScheduler.h"

using namespace platform;

namespace {

class Tweens : public ::testing::Test {
protected:
    SceneObject& Live(const char* name)
    {
        SceneObject& o = engine.ActiveScene().CreateObject(name);
        engine.ActiveScene().Create(o);
        return o;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    Engine engine;
    // Bound to the engine above, which must stay declared first because members are initialised in
    // that order.
    TweenScheduler& tweens = engine.Tweens();
};

TEST_F(Tweens, DelayedCallsRunOnTheirOwnClock)
{
    SceneObject& owner = Live("Puck");
    std::vector<std::string> calls;
    engine.Clock().SetTimeScale(0.5f);
    tweens.DelayedCall(owner, 0.5f, [&] { calls.push_back("unscaled"); }, TweenClock::Unscaled);
    tweens.DelayedCall(owner, 0.5f, [&] { calls.push_back("scaled"); }, TweenClock::Scaled);
    tweens.DelayedCall(owner, 0.25f, [&] { calls.push_back("physics"); }, TweenClock::PhysicsStep);
    Frames(29);
    EXPECT_TRUE(calls.empty());
    Frames(1);  // 0.5 s unscaled, 0.25 s scaled and stepped
    // The physics call was scheduled last yet comes first: both fall due in frame 30, and the
    // physics clock is served earlier in the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"physics", "unscaled"}));
    // Frame 60 is 1 s unscaled, which at half speed is the 0.5 s the scaled call waits for.
    Frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"physics", "unscaled", "scaled"}));
}

TEST_F(Tweens, KilledCallsNeverRunAndOwnersTakeTheirCallsWithThem)
{
    SceneObject& owner = Live("Puck");
    SceneObject& doomed = Live("Star");
    int runs = 0;
    TweenHandle killed = tweens.DelayedCall(owner, 0.1f, [&] { ++runs; });
    tweens.DelayedCall(doomed, 0.1f, [&] { ++runs; });
    EXPECT_TRUE(tweens.IsActive(killed));
    tweens.Kill(killed);
    tweens.Kill(TweenHandle{});  // an empty handle does nothing
    engine.Destroy(doomed);
    // Both calls would have been due after 0.1 s, about frame 6, so 30 frames leave them ample
    // time to show up.
    Frames(30);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(tweens.IsActive(killed));
}

TEST_F(Tweens, DeactivationStopsRoutinesButNotDelayedCalls)
{
    SceneObject& puck = Live("Puck");
    int steps = 0;
    bool returned = false;
    tweens.StartRoutine(puck, [&](float) { return ++steps < 100; });
    tweens.DelayedCall(puck, 0.5f, [&] { returned = true; }, TweenClock::Unscaled);
    Frames(3);
    puck.SetActive(false);  // a hidden puck still comes back
    // Together with the first 3 frames this makes 0.55 s, past the 0.5 s delay, while the routine
    // stays at its third step.
    Frames(30);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(returned);
}

TEST_F(Tweens, TransformTweensReachTheirTargetAndComplete)
{
    SceneObject& camera = Live("Camera");
    bool done = false;
    TweenHandle move =
        tweens.Move(camera.Transform(), {0, 10, 0}, 0.5f, TweenClock::Scaled, Ease::Linear, [&] { done = true; });
    tweens.Rotate(camera.Transform(), Euler(0, 90, 0), 0.5f);
    Frames(15);
    // 15 frames are 0.25 s, half the duration, and linear easing puts y halfway from 0 to 10.
    EXPECT_NEAR(camera.Transform().Position().y, 5.0f, 1e-4f);
    EXPECT_FALSE(done);
    Frames(15);
    EXPECT_NEAR(camera.Transform().Position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(camera.Transform().Forward().x, 1.0f, 1e-5f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(tweens.IsActive(move));

    // Killing every tween of a transform freezes it where it is.
    tweens.Move(camera.Transform(), {0, 0, 0}, 1.0f, TweenClock::Unscaled, Ease::Linear);
    // Half of the 1 s tween takes y from 10 down to 5; without the kill, the next 30 frames would
    // bring it to 0.
    Frames(30);
    tweens.KillAll(camera.Transform());
    Frames(30);
    EXPECT_NEAR(camera.Transform().Position().y, 5.0f, 1e-4f);
}

TEST_F(Tweens, ActionsMayScheduleMoreWhileTheSchedulerRuns)
{
    SceneObject& owner = Live("Game");
    std::vector<int> order;
    tweens.DelayedCall(owner, 0.0f, [&] {
        order.push_back(1);
        // The index is captured by copy because the loop is long over when these calls run.
        for (int i = 0; i < 50; ++i)  // enough to move any vector's storage
            tweens.DelayedCall(owner, 0.0f, [&order, i] { order.push_back(100 + i); });
    });
    tweens.DelayedCall(owner, 0.0f, [&] { order.push_back(2); });
    Frames(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Calls added during a frame wait for the next one even with zero delay, so the 50 new ones
    // join the first 2 here.
    Frames(1);
    EXPECT_EQ(order.size(), 52u);
    EXPECT_EQ(order[2], 100);
}

} // namespace
