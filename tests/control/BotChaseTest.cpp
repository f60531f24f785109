#include <cmath>
#include <gtest/gtest.h>
#include "control/BotPlayerControl.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/GameAssets.h"

using namespace platform;

namespace {

// The classic level: a bot chasing the puck does not skate into the goal
// in front of it but pushes off toward +x, within 45 degrees either way.
TEST(BotChase, GoalAheadTurnsThePushAside)
{
    Engine engine{GameAssets()};
    engine.Scenes().LoadNow("ClassicLevel");
    engine.Input().Queue({PointerEvent::Type::Down, {270, 480}});
    engine.Input().Queue({PointerEvent::Type::Up, {270, 480}});
    engine.Frame();
    Player& bot = *Player::Bot();
    Player::User()->SetPosition({-5, 0.95f, -8});
    Puck& puck = *Puck::Instance();
    int turned = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // The puck behind the net, the goal 1.6 units ahead of the bot.
        puck.Rigidbody()->SetPosition({0, 0.1f, 10.0f});
        puck.Rigidbody()->SetVelocity({0, 0, 0});
        bot.SetPosition({0, 0.95f, 7.2f});
        bot.SetOnField(true);
        for (int i = 0; i < 200 && glm::length(bot.Rigidbody()->Velocity()) == 0.0f; ++i)
            engine.Frame();
        const Vector3 v = bot.Rigidbody()->Velocity();
        ASSERT_GT(glm::length(v), 0.0f);
        const float degrees = glm::degrees(std::atan2(std::abs(v.z), v.x));
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LE(degrees, 45.5f);
        turned += v.z < 0.0f;
    }
    EXPECT_GT(turned, 0) << "both sides of +x are drawn";
    EXPECT_LT(turned, 6);
}

} // namespace
