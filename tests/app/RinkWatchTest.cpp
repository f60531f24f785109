#include <gtest/gtest.h>
#include "app/RinkWatch.h"
#include "platform/engine/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/GameAssets.h"

using namespace platform;

namespace {

// The watch sees a puck beyond the boards and a skater past its dash, once
// per episode, and nothing in a quiet rink.
TEST(RinkWatch, CountsEachEpisodeOfABrokenRule)
{
    Engine engine(GameAssets());
    const ::RinkWatch watch(engine);
    engine.Scenes().LoadNow("ClassicLevel");
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    EXPECT_EQ(watch.Seen().Total(), 0);

    Puck& puck = *Puck::Instance();
    for (const float x : {6.3f, 6.5f, 0.0f, -7.0f}) {  // out, still out, back, out again
        puck.Rigidbody()->SetPosition({x, 0.1f, 3});
        puck.Rigidbody()->SetVelocity({0, 0, 0});
        engine.Frame();
    }
    EXPECT_EQ(watch.Seen().outside, 2);

    Player& bot = *Player::Bot();
    bot.SetPosition({3, 0.95f, -3});
    bot.Rigidbody()->SetVelocity({0, 0, bot.DashSpeed() * 1.5f});
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(watch.Seen().tooFast, 1);
    EXPECT_EQ(watch.Seen().notFinite, 0);
    EXPECT_EQ(watch.Seen().gainedBounce, 0);
    engine.ActiveScene().Unload();
}

} // namespace
