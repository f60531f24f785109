#include <vector>
#include <gtest/gtest.h>
#include "camera/TimeScaler.h"
#include "game/BullitMatch.h"
#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/Expect.h"
#include "support/GameAssets.h"

using namespace platform;

namespace {

// The shoot-out level of the build, started by a tap.
class ShootOut : public ::testing::Test {
protected:
    ShootOut()
    {
        engine.Scenes().LoadNow("ShootOutLevel");
        BullitMatch::OnUserTurnEnd.Add([this](bool in) { ends.push_back({true, in, engine.Clock().UnscaledTime()}); });
        BullitMatch::OnBotTurnEnd.Add([this](bool in) { ends.push_back({false, in, engine.Clock().UnscaledTime()}); });
        engine.Input().Queue({PointerEvent::Type::Down, {270, 480}});
        engine.Input().Queue({PointerEvent::Type::Up, {270, 480}});
        engine.Frame();
    }
    ~ShootOut() override
    {
        // The events are static and their handlers capture this fixture, so handlers left in place
        // would outlive it and write to a destroyed vector.
        BullitMatch::OnUserTurnEnd.Clear();
        BullitMatch::OnBotTurnEnd.Clear();
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        // The condition is tested before each frame, so one that already holds runs none. It is
        // called once more for the result and must therefore be repeatable.
        for (int i = 0; i < limit && !condition(); ++i)
            engine.Frame();
        return condition();
    }

    struct End {
        bool user;
        bool inGates;
        double at;
    };
    Engine engine{GameAssets()};
    std::vector<End> ends;
};

TEST_F(ShootOut, MissEndsTheAttackTwoRealSecondsAfterTheShotWithThePuckBack)
{
    Player& user = *Player::User();
    Puck& puck = *Puck::Instance();
    const Vector3 start = puck.Transform().Position();
    // The factor (1, 0, 1) drops the user's height: a user at (x, y, z) gets the puck at (x +
    // 0.55, 0.1, z).
    puck.Rigidbody()->SetPosition(user.Transform().Position() * Vector3(1, 0, 1) + Vector3(0.55f, 0.1f, 0));
    ASSERT_TRUE(RunUntil([&] { return user.OwningPuck() != nullptr; }, 10));
    // Away from the goal, in slow motion, which must not stretch the wait.
    TimeScaler::SetTimeScale(0.2f);
    user.AddPushForce({0, 0, -1});
    const double shot = engine.Clock().UnscaledTime();
    EXPECT_FALSE(user.CanOwn()) << "no second take in the same attack";
    ASSERT_TRUE(RunUntil([&] { return !ends.empty(); }));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].user);
    EXPECT_FALSE(ends[0].inGates);
    // The end can only be noticed on a frame, hence one frame of tolerance. At a time scale of 0.2
    // a wait in scaled time would take 10 s and fail here.
    EXPECT_NEAR(ends[0].at - shot, 2.0, 1.0 / 60 + 1e-9);
    ExpectNear(puck.Transform().Position(), start);
    // The bot attacks next, from the spawn point, and the user keeps goal.
    EXPECT_TRUE(Player::Bot()->CanOwn());
    EXPECT_FALSE(user.CanOwn());
    EXPECT_EQ(Game::Instance()->ActiveMatch()->UserScore(), 0);
}

} // namespace
