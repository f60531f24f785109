#include <gtest/gtest.h>

#include <cmath>
#include "game/Game.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/ClassWideState.h"
#include "support/GameAssets.h"

using platform::Vector3;

namespace {

// The classic level, started: how the two players look while they play.
class PlayerLookTest : public ::testing::Test {
protected:
    PlayerLookTest()
    {
        ResetClassWideState();
        engine.Scenes().LoadNow("ClassicLevel");
        Frames(3);
        Tap({270.0f, 480.0f});
        Frames(90);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame();
    }
    void Tap(const platform::Vector2& at)
    {
        engine.Input().Queue({platform::PointerEvent::Type::Down, at});
        engine.Input().Queue({platform::PointerEvent::Type::Up, at});
        engine.Frame();
    }
    platform::SceneObject& Find(const std::string& path) { return *engine.ActiveScene().Find(path); }
    // The puck slides onto the user's stick.
    void GiveUserThePuck()
    {
        Player& user = *Player::User();
        Puck& puck = *Puck::Instance();
        puck.Transform().SetPosition(user.Transform().Position() + Vector3(0.0f, -0.85f, 1.0f));
        puck.Rigidbody()->SetVelocity({0.0f, 0.0f, -3.0f});
        for (int i = 0; i < 120 && !user.OwningPuck(); ++i)
            engine.Frame();
        ASSERT_TRUE(user.OwningPuck());
    }
    static float TurnOf(const platform::SceneObject& o)
    {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(o.Transform().LocalRotation().w))));
    }

    platform::Engine engine{GameAssets()};
};

TEST_F(PlayerLookTest, EachSideWearsItsJerseyAndTheOtherPartsKeepTheirs)
{
    const auto colourOf = [&](const std::string& path) {
        return *Find(path).GetComponent<platform::MeshRenderer>()->ColorProperty("_Color");
    };
    for (const char* part : {"Body", "Arms/ArmLeft", "LegRight"}) {
        SCOPED_TRACE(part);
        const platform::Color user = colourOf(std::string("UserPlayer/Model/") + part);
        const platform::Color bot = colourOf(std::string("BotPlayer/Model/") + part);
        EXPECT_GT(user.b, user.r + 0.4f) << "blue";
        EXPECT_GT(bot.r, bot.b + 0.4f) << "red";
    }
    // The trim tells the sides apart in brightness too: a gold helmet, a black one.
    for (const char* part : {"Helmet", "Stripe"}) {
        SCOPED_TRACE(part);
        const platform::Color user = colourOf(std::string("UserPlayer/Model/") + part);
        const platform::Color bot = colourOf(std::string("BotPlayer/Model/") + part);
        EXPECT_GT(user.r + user.g, 1.5f) << "gold";
        EXPECT_LT(bot.r + bot.g + bot.b, 0.6f) << "black";
    }
    EXPECT_EQ(colourOf("UserPlayer/Model/Arms/Shaft"), colourOf("BotPlayer/Model/Arms/Shaft"));
}

// Each player draws in a few meshes, one a colour of its body and of its
// swinging arms, and every part of the model is still among them.
TEST_F(PlayerLookTest, APlayerDrawsInAFewMeshesWithEveryPartInThem)
{
    for (const char* side : {"UserPlayer/Model", "BotPlayer/Model"}) {
        SCOPED_TRACE(side);
        std::size_t drawing = 0, drawn = 0, parts = 0;
        for (const platform::MeshRenderer* r : Find(side).GetComponentsInChildren<platform::MeshRenderer>()) {
            parts += platform::Mesh::Primitive(r->Shape()).vertices.size();
            if (r->Enabled()) {
                ++drawing;
                drawn += r->Mesh().vertices.size();
            }
        }
        EXPECT_LE(drawing, 7u);
        EXPECT_EQ(drawn, parts);
    }
}

TEST_F(PlayerLookTest, APlayerLeansIntoItsSkatingAndStandsUpWhenStill)
{
    Player& user = *Player::User();
    platform::SceneObject& model = Find("UserPlayer/Model");
    const Vector3 forward = user.Transform().Forward();
    user.Object().GetComponent<platform::Rigidbody>()->SetVelocity(forward * 6.0f);
    Frames(10);
    // Upright, the model's up vector is at right angles to forward and the product is 0; 0.1 asks
    // for a lean of about 6 degrees, and its sign tells forward from backward.
    EXPECT_GT(glm::dot(model.Transform().Up(), forward), 0.1f) << "leaning the way it skates";
    user.Object().GetComponent<platform::Rigidbody>()->SetVelocity(Vector3(0.0f));
    Frames(90);
    EXPECT_LT(TurnOf(model), 1.0f) << "upright again";
}

// The stick comes back with the pull, swings through the shot and settles.
TEST_F(PlayerLookTest, TheStickWindsUpWithThePullAndSwingsThroughTheShot)
{
    GiveUserThePuck();
    platform::SceneObject& arms = Find("UserPlayer/Model/Arms");
    EXPECT_LT(TurnOf(arms), 1.0f);
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270.0f, 600.0f}});
    // The press gets a frame of its own before the moves, which lie 75 and then 150 units from it.
    engine.Frame();
    engine.Input().Queue({platform::PointerEvent::Type::Move, {270.0f, 525.0f}});
    Frames(20);
    const float half = TurnOf(arms);
    engine.Input().Queue({platform::PointerEvent::Type::Move, {270.0f, 450.0f}});
    Frames(20);
    const float full = TurnOf(arms);
    EXPECT_GT(half, 10.0f);
    EXPECT_GT(full, half + 10.0f) << "a longer pull, a bigger wind-up";
    EXPECT_LT(TurnOf(Find("BotPlayer/Model/Arms")), 1.0f) << "only the user's player aims";

    engine.Input().Queue({platform::PointerEvent::Type::Up, {270.0f, 450.0f}});
    // Eight frames after the release the puck is gone but the arms are still turned; 30 more bring
    // them within a degree of rest. A change to the swing's length affects both counts.
    Frames(8);
    EXPECT_FALSE(Player::User()->OwningPuck()) << "the shot went";
    EXPECT_GT(TurnOf(arms), 10.0f) << "swinging through";
    Frames(30);
    EXPECT_LT(TurnOf(arms), 1.0f);
}

TEST_F(PlayerLookTest, TheRingShowsUnderWhoeverCarriesThePuck)
{
    platform::SceneObject& userRing = Find("UserPlayer/Marker");
    platform::SceneObject& botRing = Find("BotPlayer/Marker");
    Player::User()->LosePuck();
    Frames(2);
    // Someone may pick the puck up again within these two frames, so each ring is compared with
    // the ownership found, not with a fixed answer.
    EXPECT_EQ(userRing.ActiveSelf(), Player::User()->OwningPuck() != nullptr);
    EXPECT_EQ(botRing.ActiveSelf(), Player::Bot()->OwningPuck() != nullptr);
    GiveUserThePuck();
    Frames(1);
    EXPECT_TRUE(userRing.ActiveSelf());
    EXPECT_FALSE(botRing.ActiveSelf());
    Player::User()->LosePuck();
    Frames(1);
    EXPECT_FALSE(userRing.ActiveSelf()) << "gone with the puck";
}

} // namespace
