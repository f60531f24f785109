#include <gtest/gtest.h>

#include <stdexcept>
#include "path/Enumerator.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenScheduler.h"

using namespace platform;

namespace {

// Moves its object by a fixed amount every frame.
class Drifter : public Component {
public:
    // A step per frame and not per second: it is added whole, without the frame time.
    Vector3 velocity{0.0f};

protected:
    void OnFrame() override { Transform().SetPosition(Transform().Position() + velocity); }
};

class BlendMove : public ::testing::Test {
protected:
    BlendMove()
    {
        coin.Transform().SetPosition({0, 0, 0});
        player.Transform().SetPosition({0, 0, 10});
        drifter = &player.AddComponent<Drifter>();
        engine.ActiveScene().Create(coin);
        engine.ActiveScene().Create(player);
    }
    void Start(float time)
    {
        engine.Tweens().StartRoutine(
            coin, Enumerator::BlendMove(coin.Transform(), player.Transform(), time, [this] { ++completions; }));
    }
    // Frames until the coin stands on the player, at most limit; the count.
    int FramesToArrive(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame();
            // Exact equality can be asked for because the last step lands on the player itself,
            // not just near it.
            if (coin.Transform().Position() == player.Transform().Position())
                return frame;
            EXPECT_EQ(completions, 0) << "completed before arriving, frame " << frame;
        }
        return -1;
    }

    // Declared before the coin and the player, because members are initialised in this order and
    // both references take their objects from its scene.
    Engine engine;
    SceneObject& coin = engine.ActiveScene().CreateObject("Coin");
    SceneObject& player = engine.ActiveScene().CreateObject("Player");
    Drifter* drifter = nullptr;
    int completions = 0;
};

// 0.5 s at 60 frames a second: 30 advancing steps (one more for the rounding),
// then the completion on the next frame.
TEST_F(BlendMove, ArrivesInItsTimeAndCompletesOnTheFrameAfter)
{
    Start(0.5f);
    engine.Frame();
    EXPECT_NEAR(coin.Transform().Position().z, 10.0f / 30, 1e-4f);
    for (int i = 0; i < 14; ++i)
        engine.Frame();
    EXPECT_NEAR(coin.Transform().Position().z, 5.0f, 1e-3f);  // linear in time

    // 15 frames have run by now, 1 and then 14, so an arrival on frame 30 is the 15th counted
    // here.
    const int arrival = 15 + FramesToArrive(20);
    EXPECT_TRUE(arrival == 30 || arrival == 31) << arrival;
    EXPECT_EQ(completions, 0);
    engine.Frame();
    EXPECT_EQ(completions, 1);
    engine.Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(BlendMove, FollowsAMovingTarget)
{
    drifter->velocity = {0.1f, 0, 0};
    Start(0.5f);
    const int arrival = FramesToArrive(40);
    EXPECT_TRUE(arrival == 30 || arrival == 31) << arrival;
    // An arrival on frame 30 is at x = 3. The coin meets the player where this frame's drift has
    // put it, so the routine has to step after the drifter's OnFrame.
    EXPECT_NEAR(coin.Transform().Position().x, 0.1f * arrival, 1e-4f);
    const Vector3 arrivedAt = coin.Transform().Position();
    engine.Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(coin.Transform().Position(), arrivedAt);  // the completing step moves nothing
}

TEST_F(BlendMove, ScaledTimeDrivesItAndAZeroScaleHaltsIt)
{
    Start(0.5f);
    engine.Clock().SetTimeScale(0.5f);
    // 30 frames at half scale are 0.25 s of scaled time, half of the 0.5 s asked for, so the coin
    // is halfway at z = 5.
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    EXPECT_NEAR(coin.Transform().Position().z, 5.0f, 1e-3f);
    engine.Clock().SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    EXPECT_NEAR(coin.Transform().Position().z, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
}

TEST_F(BlendMove, EndsWithoutCompletingWhenItsObjectOrTheTargetGoes)
{
    enum class Gone { Destroyed, Deactivated, TargetDestroyed };
    for (const Gone gone : {Gone::Destroyed, Gone::Deactivated, Gone::TargetDestroyed}) {
        SCOPED_TRACE(int(gone));
        // A new engine for each case, so that no routine or object of the last case is left to run
        // in this one.
        Engine fresh;
        SceneObject& owner = fresh.ActiveScene().CreateObject("Coin");
        SceneObject& target = fresh.ActiveScene().CreateObject("Player");
        target.Transform().SetPosition({0, 0, 10});
        fresh.ActiveScene().Create(owner);
        fresh.ActiveScene().Create(target);
        int done = 0;
        fresh.Tweens().StartRoutine(owner,
                                    Enumerator::BlendMove(owner.Transform(), target.Transform(), 0.5f, [&] { ++done; }));
        for (int i = 0; i < 10; ++i)
            fresh.Frame();
        const Vector3 stoppedAt = owner.Transform().Position();
        if (gone == Gone::Destroyed)
            fresh.Destroy(owner);
        else if (gone == Gone::Deactivated)
            owner.SetActive(false);
        else
            fresh.Destroy(target);
        // One frame passes before the owner is made active again, so the routine meets the
        // inactive owner and ends.
        fresh.Frame();
        if (gone == Gone::Deactivated) {
            owner.SetActive(true);  // coming back does not bring the routine back
            for (int i = 0; i < 40; ++i)
                fresh.Frame();
            EXPECT_EQ(owner.Transform().Position(), stoppedAt);
        } else {
            // About 10 of 30 steps are done, so 40 more frames would be enough to finish a routine
            // that was still running. When the owner was destroyed, only the count is looked at
            // afterwards, as the object is gone.
            for (int i = 0; i < 40; ++i)
                fresh.Frame();
            if (gone == Gone::TargetDestroyed) {
                // The frame of the destroy still took its step toward the target.
                EXPECT_NEAR(owner.Transform().Position().z, stoppedAt.z + 10.0f / 30, 1e-4f);
            }
        }
        EXPECT_EQ(done, 0);
    }
}

TEST_F(BlendMove, NeedsAPositiveTime)
{
    for (const float time : {0.0f, -1.0f}) {
        try {
            // The throw comes from this call itself, before a routine is handed to the engine, and
            // its message names the object to be moved.
            Enumerator::BlendMove(coin.Transform(), player.Transform(), time, {});
            ADD_FAILURE() << "accepted " << time;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'Coin'"), std::string::npos) << e.what();
        }
    }
}

TEST_F(BlendMove, CompletionActionMayBeNone)
{
    engine.Tweens().StartRoutine(coin, Enumerator::BlendMove(coin.Transform(), player.Transform(), 0.1f, {}));
    // 0.1 s takes about six steps, so ten frames run past the completing step, where the empty
    // action has to be passed over.
    for (int i = 0; i < 10; ++i)
        engine.Frame();
    EXPECT_EQ(coin.Transform().Position(), Vector3(0, 0, 10));
}

} // namespace
