#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "control/BotPlayerControl.h"
#include "control/Joystick.h"
#include "control/UserPlayerControl.h"
#include "game/BullitMatch.h"
#include "game/KeySave.h"
#include "path/PathMoverToDistance.h"
#include "path/RadialWaypath.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Random.h"
#include "rink/Gates.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

// Float draws from a script of unit values (a range maps its unit value onto
// the range); 0.5 once the script is used up. Every draw is noted.
class ScriptedDraws final : public Random {
public:
    float Value() override
    {
        taken.push_back("unit");
        return Next();
    }
    float Range(float min, float max) override
    {
        taken.push_back("range " + Text(min) + " " + Text(max));
        return min + (max - min) * Next();
    }
    int Range(int min, int) override { return min; }
    glm::vec3 InsideUnitSphere() override { return glm::vec3(0.0f); }

    std::deque<float> script;
    std::vector<std::string> taken;

private:
    float Next()
    {
        if (script.empty())
            return 0.5f;
        const float u = script.front();
        script.pop_front();
        return u;
    }
    static std::string Text(float v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
};

// A game controller that can install the shoot-out on demand.
class ShootOutGame : public TestGame {
public:
    void InstallShootOut() { InitializeMatch(std::make_unique<BullitMatch>()); }
    static void Describe(platform::TypeBuilder<ShootOutGame>& t) { t.Inherit<TestGame>(); }
};

} // namespace

HOCKEY_COMPONENT(ShootOutGame, TestShootOutGame);

namespace {

// Both players, the gates at +z with their keeper arc, one spawn point, and
// the draws under the test's control.
class BotStatesTest : public RinkTest {
protected:
    BotStatesTest()
    {
        auto draws = std::make_unique<ScriptedDraws>();
        random = draws.get();
        engine.SetRandom(std::move(draws));
        nlohmann::json bot = PlayerObject("Bot", {0, 0.95f, 0}, false);
        bot["components"].push_back({{"type", "BotPlayerControl"}});
        Build({{{"name", "Game"}, {"components", {{{"type", "TestShootOutGame"}}}}},
               PuckObject({-6, 0.1f, -6}),
               PlayerObject("User", {4, 0.95f, -4}, true),
               bot,
               GatesObject({0, 0, 10}),
               {{"name", "Spawn"},
                {"components", {{{"type", "BullitSpawnPoints"}}}},
                {"children", {{{"name", "Point"}, {"position", {0, 0.95, 2}}}}}}});
        game = &Get<ShootOutGame>("Game");
        bot_ = &Get<Player>("Bot");
        user = &Get<Player>("User");
        gates = &Get<Gates>("Gates");
        bot_->OnPuckLose.Add([this] {
            shotDirection = bot_->Transform().Forward(), shotFrom = bot_->Transform().Position();
            shotVelocity = Puck::Instance()->Rigidbody()->Velocity();
        });
    }
    ~BotStatesTest() override
    {
        BullitMatch::OnUserTurnEnd.Clear();
        BullitMatch::OnBotTurnEnd.Clear();
    }
    // The bot takes the puck where it stands and, after its wait, shoots.
    void TakeAndShoot()
    {
        Puck& puck = *Puck::Instance();
        // A shot that scored hides the puck for a moment.
        ASSERT_TRUE(RunUntil([&] { return puck.Object().ActiveSelf(); }, 100));
        // Slid in from a little ahead, a fresh touch.
        puck.Rigidbody()->SetPosition(bot_->Transform().Position() * Vector3(1, 0, 1) + Vector3(0, 0.1f, 1.2f));
        puck.Rigidbody()->SetVelocity({0, 0, -3});
        ASSERT_TRUE(RunUntil([&] { return bot_->OwningPuck() != nullptr; }, 40));
        ASSERT_TRUE(RunUntil([&] { return bot_->OwningPuck() == nullptr; }, 100));
    }
    Quill::Path::PathMoverToDistance* Mover(Player& player)
    {
        return player.Object().GetComponent<Quill::Path::PathMoverToDistance>();
    }

    ScriptedDraws* random = nullptr;
    ShootOutGame* game = nullptr;
    Player* bot_ = nullptr;
    Player* user = nullptr;
    Gates* gates = nullptr;
    Vector3 shotDirection{0.0f}, shotFrom{0.0f}, shotVelocity{0.0f};

    // The push keeps the aim's height (the gates' points sit above the
    // stick), so a shot aimed down or up flies slower along the ice; the bot
    // itself only turns about the vertical.
    void ExpectShotAlong(const Vector3& aim)
    {
        const Vector3 push = Normalized(aim) * 10.0f;
        ExpectNear(shotVelocity, Vector3(push.x, 0.0f, push.z), 1e-3f);
        ExpectNear(shotDirection, Normalized(Vector3(aim.x, 0.0f, aim.z)), 1e-4f);
    }
};

// The carrier's wait, then one unit draw picks random direction, side
// segment or goal mouth by the bot level's odds, and a second one the point.
TEST_F(BotStatesTest, CarrierDrawsItsWaitThenTheKindOfShotThenThePoint)
{
    struct Case {
        int savedLevel;  // 0: bot level 0, 59: bot level 19
        float kind, point;
        enum { RandomDirection, Side, Mouth } expected;
    };
    const Case cases[] = {
        {0, 0.0f, 0.25f, Case::RandomDirection}, {0, 0.19f, 0.75f, Case::RandomDirection},
        {0, 0.21f, 0.0f, Case::Side},            {0, 0.69f, 1.0f, Case::Side},
        {0, 0.71f, 0.3f, Case::Mouth},           {0, 1.0f, 0.9f, Case::Mouth},
        {59, 0.005f, 0.5f, Case::RandomDirection}, {59, 0.02f, 0.2f, Case::Side},
        {59, 0.125f, 0.8f, Case::Side},          {59, 0.135f, 0.4f, Case::Mouth},
        {59, 0.5f, 0.6f, Case::Mouth},
    };
    game->Install();
    Game::OnMatchStart.Raise();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.savedLevel) + ", kind draw " + std::to_string(c.kind));
        KeySave::SetInt(KeySave::level, c.savedLevel);
        RunFor(0.35);  // a shooter cannot take its own shot back at once
        bot_->SetPosition({1, 0.95f, 0});
        bot_->SetOnField(true);
        random->taken.clear();
        random->script = {0.0f, c.kind, c.point};  // the wait is the shortest, 0.3 s
        TakeAndShoot();
        ASSERT_GE(random->taken.size(), 3u);
        EXPECT_EQ(random->taken[0], "range 0.3 0.6");
        EXPECT_EQ(random->taken[1], "unit");
        EXPECT_EQ(random->taken[2], "unit");
        Vector3 expected;
        switch (c.expected) {
        case Case::RandomDirection: expected = RotateAboutY(kRight, c.point * 360.0f); break;
        case Case::Side:
            expected = gates->MinSidePosition() + (gates->MaxSidePosition() - gates->MinSidePosition()) * c.point - shotFrom;
            break;
        case Case::Mouth:
            expected = gates->MinAimPosition() + (gates->MaxAimPosition() - gates->MinAimPosition()) * c.point - shotFrom;
            break;
        }
        ExpectShotAlong(expected);
    }
}

// In a shoot-out the carrier aims like the strongest bot whatever the level
// number; the shot starts a fresh chase at once.
TEST_F(BotStatesTest, ShootOutCarrierAimsAtBotLevelNineteen)
{
    KeySave::SetInt(KeySave::level, 0);
    game->InstallShootOut();
    Game::OnMatchStart.Raise();
    bot_->SetPosition({1, 0.95f, 0});
    bot_->SetOnField(true);
    random->taken.clear();
    // 0.15 is a side shot at bot level 0, the goal mouth at 19.
    random->script = {0.0f, 0.15f, 0.5f};
    TakeAndShoot();
    ExpectShotAlong((gates->MinAimPosition() + gates->MaxAimPosition()) * 0.5f - shotFrom);
    // The fresh chase after the shot draws its interval for bot level 0.
    ASSERT_GE(random->taken.size(), 4u);
    EXPECT_EQ(random->taken[3], "range 0.8 1.2");
}

// The keeper waits 0.4 to 0.6 s of game time, then slides toward a random
// point of the arc at 2 units a second, picking a new one after each wait;
// a stun freezes the waits but not the slide.
TEST_F(BotStatesTest, BotKeeperPicksRandomSpotsAfterShortWaits)
{
    random->script = {0.0f};  // the first wait: 0.4 s
    game->InstallShootOut();  // the user attacks first, the bot keeps goal
    Quill::Path::PathMoverToDistance* mover = Mover(*bot_);
    ASSERT_NE(mover, nullptr);
    Quill::Path::RadialWaypath& arc = *gates->Waypath();
    const float total = arc.TotalDistance();
    EXPECT_EQ(mover->Path(), &arc);
    EXPECT_EQ(mover->Mode(), Quill::Path::PathMover::UpdateMode::Physic);
    EXPECT_EQ(mover->MoveSpeed(), 2.0f);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FLOAT_EQ(mover->Distance(), total * 0.5f);
    ExpectNear(bot_->Transform().Position(), arc.GetPosition(total * 0.5f), 1e-4f);

    Game::OnMatchStart.Raise();
    random->script = {0.25f, 1.0f};  // the spot, then a wait of 0.6 s
    // Slow motion slows the keeper's waits too.
    engine.Clock().SetTimeScale(0.5f);
    RunFor(0.78);
    EXPECT_FALSE(mover->IsMoving()) << "0.39 s of game time";
    RunFor(0.04);
    EXPECT_TRUE(mover->IsMoving());
    engine.Clock().SetTimeScale(1.0f);
    const float firstSpot = total * 0.25f;
    const float before = mover->Distance();
    RunFor(0.3);
    EXPECT_NEAR(mover->Distance(), before - 0.6f, 0.03f) << "toward the spot at 2 units a second";

    // A stun stops the waits: no new spot comes while it lasts, though the
    // slide toward the spot already picked goes on to its end.
    random->script = {1.0f, 1.0f};
    bot_->Deafen(1.5f);
    RunFor(1.4);
    EXPECT_NEAR(mover->Distance(), firstSpot, 1e-3f);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(random->script.size(), 2u) << "no draw while stunned";
    RunFor(0.5);
    EXPECT_LT(random->script.size(), 2u) << "the rest of the wait runs after the stun";
    EXPECT_TRUE(mover->IsMoving());

    // Back on the field, the keeper's mover goes.
    bot_->SetOnField(true);
    engine.Frame();
    EXPECT_EQ(Mover(*bot_), nullptr);
}

// The user in goal: a drag sideways slides the keeper along the arc toward
// larger distances for a finger left of its press point, up to the end; the
// release neither restores nor slows time and never shoots.
TEST_F(BotStatesTest, UserKeeperSlidesWithTheDragAndNeverShoots)
{
    game->InstallShootOut();
    Game::OnMatchStart.Raise();
    user->SetOnGates();
    Quill::Path::PathMoverToDistance* mover = Mover(*user);
    ASSERT_NE(mover, nullptr);
    const float total = gates->Waypath()->TotalDistance();
    EXPECT_FLOAT_EQ(mover->Distance(), total * 0.5f);

    // A small pull sets a target just ahead; renewed each frame, it keeps the keeper going.
    for (int i = 0; i < 25; ++i) {
        Joystick::OnMove.Raise(Vector2(0.1f, 0.3f));
        engine.Frame();
    }
    EXPECT_NEAR(mover->Distance(), total * 0.5f + 0.5f, 0.03f) << "2 units a second for a quarter second";
    for (int i = 0; i < 400; ++i) {
        Joystick::OnMove.Raise(Vector2(1.0f, 0.0f));
        engine.Frame();
    }
    EXPECT_FLOAT_EQ(mover->Distance(), total) << "held at the end of the arc";
    Joystick::OnMove.Raise(Vector2(-0.2f, 0.0f));
    RunFor(0.5);
    EXPECT_NEAR(mover->Distance(), total - 0.2f, 1e-3f) << "a finger right of its press slides back";

    // The release in goal pushes nothing, not even with the puck at hand.
    Puck& puck = *Puck::Instance();
    puck.Rigidbody()->SetPosition(user->Transform().Position() * Vector3(1, 0, 1) + Vector3(0, 0.1f, -0.55f));
    puck.Rigidbody()->SetVelocity(Vector3(0.0f));
    Frames(3);
    EXPECT_EQ(user->OwningPuck(), nullptr) << "a keeper cannot own the puck";
    Joystick::OnUp.Raise();
    Joystick::OnDirectionUp.Raise(Vector2(0.0f, 1.0f));
    EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
    EXPECT_EQ(glm::length(user->Rigidbody()->Velocity()), 0.0f);

    user->SetOnField(true);
    engine.Frame();
    EXPECT_EQ(Mover(*user), nullptr);
}

} // namespace
