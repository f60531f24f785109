#include <gtest/gtest.h>
#include "app/RinkWatch.h"
#include "platform/engine/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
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

// A puck let go at each spot of the classic rink: a clean hit is judged
// and holds, a board made bouncier than a bounce may be is seen, and a hit
// whose own contact did no work (the puck stopped by the net's side while
// it grazes the post, or by the net's back while it grazes the side) is not
// blamed for the push of the one beside it, which shows along its normal.
TEST(RinkWatch, JudgesABounceByTheContactThatPushed)
{
    struct Case {
        const char* name;
        Vector3 at, velocity;
        float boardBounciness;  // of BoardRight
        int gains;
    };
    const Case cases[] = {
        {"straight into the right board", {5, 0.1f, 0}, {8, 0, 0}, 1.0f, 0},
        {"slanting into the right board", {5, 0.1f, 0}, {6, 0, 5}, 1.0f, 0},
        {"into a right board that bounces too much", {5, 0.1f, 0}, {8, 0, 0}, 1.5f, 1},
        // Two moments of autopilot matches, the step before the hit.
        {"into the net's side beside the post", {1.841f, 0.1f, 9.084f}, {-2.441f, 0, 4.363f}, 1.0f, 0},
        {"into the net's back corner", {-1.893f, 0.1f, 9.804f}, {-0.49f, 0, 7.588f}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine(GameAssets());
        const ::RinkWatch watch(engine);
        engine.Scenes().LoadNow("ClassicLevel");
        engine.Clock().SetTargetFrameRate(100);  // a step a frame
        engine.Frame();
        Player::User()->SetPosition({-3, 0.95f, -5});
        Player::Bot()->SetPosition({-3, 0.95f, -7});
        engine.ActiveScene().Find("Rink/Boards/BoardRight")->GetComponent<BoxCollider>()->SetBounciness(c.boardBounciness);
        Rigidbody& puck = *Puck::Instance()->Rigidbody();
        puck.SetPosition(c.at);
        puck.SetVelocity(c.velocity);
        for (int i = 0; i < 40; ++i)
            engine.Frame();
        EXPECT_EQ(watch.Seen().gainedBounce, c.gains);
        engine.ActiveScene().Unload();
    }
}

} // namespace
