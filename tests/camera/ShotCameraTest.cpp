#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "camera/MainCamera.h"
#include "camera/PuckActionCamera.h"
#include "control/BotPlayerControl.h"
#include "game/Game.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "rink/Gates.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/GameAssets.h"

using namespace platform;
using Stage = PuckActionCamera::TrackState;

namespace {

// The classic level started by a tap, the bot standing aside and still.
class ShotCamera : public ::testing::Test {
protected:
    ShotCamera()
    {
        engine.Scenes().LoadNow("ClassicLevel");
        BotPlayerControl::Instance()->SetEnabled(false);
        Player::Bot()->SetPosition({5, 0.95f, 0});
        engine.Input().Queue({PointerEvent::Type::Down, {270, 480}});
        engine.Input().Queue({PointerEvent::Type::Up, {270, 480}});
        engine.Frame();
        camera = engine.ActiveScene().Find("Main Camera");
        watcher = Puck::Instance()->Object().GetComponent<PuckActionCamera>();
        watcher->OnLookingStart.Add([this] { looks.push_back("start " + std::to_string(engine.Clock().UnscaledTime())); });
        watcher->OnLookingStop.Add([this] { looks.push_back("stop"); });
    }
    void Take(Player& player)
    {
        // The (1, 0, 1) factor drops the player's height, so the puck is placed at 0.1 whatever
        // the player's y. A player at (0, 0.95, -6) facing +z gets it at (0, 0.1, -5.45).
        Puck::Instance()->Rigidbody()->SetPosition(player.Transform().Position() * Vector3(1, 0, 1) +
                                                   player.Transform().Forward() * 0.55f + Vector3(0, 0.1f, 0));
        for (int i = 0; i < 20 && !player.OwningPuck(); ++i)
            engine.Frame();
        ASSERT_NE(player.OwningPuck(), nullptr);
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        for (int i = 0; i < limit && !condition(); ++i)
            engine.Frame();
        // Testing once more after the loop counts a condition met by the very last frame. One that
        // already holds returns true with no frame run.
        return condition();
    }

    Engine engine{GameAssets()};
    SceneObject* camera = nullptr;
    PuckActionCamera* watcher = nullptr;
    std::vector<std::string> looks;
};

TEST_F(ShotCamera, UsersScoringShotIsWatchedIntoTheGoalInSlowMotion)
{
    Player& user = *Player::User();
    user.SetPosition({0, 0.95f, -6});
    Take(user);
    user.AddPushForce({0, 0, 1});
    // No frame runs between the push and this check, so the push itself has to start the tracking.
    EXPECT_EQ(watcher->State(), Stage::distance);
    const Vector3 shotAt = Puck::Instance()->Transform().Position();
    ASSERT_TRUE(RunUntil([&] { return watcher->State() != Stage::distance; }));
    EXPECT_EQ(watcher->State(), Stage::gates);
    EXPECT_GE(glm::distance(Puck::Instance()->Transform().Position(), shotAt), 10.0f);
    ASSERT_TRUE(RunUntil([&] { return watcher->State() == Stage::gatesDirection; }, 300));
    EXPECT_EQ(watcher->TargetGates(), Gates::Instance());
    EXPECT_EQ(engine.Clock().TimeScale(), 0.1f);
    // The step shrinks with the scale: 0.01 s at normal speed times 0.1.
    EXPECT_NEAR(engine.Clock().PhysicsStep(), 0.001f, 1e-7f);
    ASSERT_EQ(looks.size(), 1u);

    // The goal ends the look; normal speed 0.5 s of real time later.
    ASSERT_TRUE(RunUntil([&] { return looks.size() == 2; }, 2000));
    EXPECT_EQ(looks[1], "stop");
    EXPECT_EQ(Game::Instance()->ActiveMatch()->UserScore(), 1) << "the look ended at the goal";
    EXPECT_EQ(watcher->State(), Stage::none);
    // Measured in real time, since at a scale of 0.1 the same 0.5 s would be only 0.05 s of game
    // time.
    const double stopped = engine.Clock().UnscaledTime();
    ASSERT_TRUE(RunUntil([&] { return engine.Clock().TimeScale() == 1.0f; }, 100));
    EXPECT_NEAR(engine.Clock().UnscaledTime() - stopped, 0.5, 1.0 / 60 + 1e-9);
    // The camera flew toward the goal keeping its rotation, then heads back.
    const Vector3 lookPoint = Gates::Instance()->Transform().Position() - camera->Transform().Forward() * 15.0f;
    EXPECT_LT(glm::distance(camera->Transform().Position(), lookPoint), 0.5f);
}

TEST_F(ShotCamera, BotsShotMovesNothing)
{
    Player& bot = *Player::Bot();
    bot.SetPosition({0, 0.95f, -6});
    // Take puts the puck along the player's forward, so the turn to +z lines it up with the push
    // below.
    bot.Transform().SetRotation(LookRotation({0, 0, 1}));
    Take(bot);
    bot.AddPushForce({0, 0, 1});
    for (int i = 0; i < 200; ++i)
        engine.Frame();
    EXPECT_EQ(watcher->State(), Stage::none);
    // The final state alone would miss a look that began and ended within the 200 frames; the log
    // would show it.
    EXPECT_TRUE(looks.empty());
    EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
}

} // namespace
