/*
 * Checks which bot level a saved level number leads to, and when a chasing bot makes its first
 * push. LevelProbe exposes the level lookup without any behaviour of its own. The BotControl
 * fixture builds a small scene in which SetOnField starts a chase, and a push shows as the
 * rigidbody's velocity leaving zero. The chase runs only after OnMatchStart, so the timing tests
 * raise that first.
 */
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>
#include "control/BotPlayerControl.h"
#include "control/BotStates/FollowPuck.h"
#include "game/Game.h"
#include "game/KeySave.h"
#include "rink/RinkFixture.h"

using namespace platform;
using namespace rink_test;

namespace {

// A state that only shows its bot level.
class LevelProbe : public BotStates::BotControlState {
public:
    using BotControlState::BotLevelByLevel;

protected:
    // The empty overrides let Start fix the bot level while the bot itself is left alone.
    void OnStart() override {}
    void OnUpdate() override {}
    void OnBreak() override {}
};

TEST(BotLevel, TableGivesTheFirstLevelWhoseEntryReachesTheLevelNumber)
{
    const LevelProbe probe;
    // Neighbouring numbers pin the table's boundaries: 12 still gives 3 and 13 already gives 4.
    // Numbers off either end, such as -4 and 61, stay at the first and last bot level, 0 and 19.
    const std::pair<int, int> cases[] = {{-4, 0}, {1, 0}, {2, 0},   {3, 1},   {12, 3},  {13, 4},
                                         {30, 9}, {31, 10}, {55, 18}, {56, 19}, {60, 19}, {61, 19}};
    for (const auto& [level, botLevel] : cases)
        EXPECT_EQ(probe.BotLevelByLevel(level), botLevel) << "level number " << level;
}

// The bot alone with the puck far ahead and no goal on the way.
class BotControl : public RinkTest {
protected:
    BotControl()
    {
        nlohmann::json bot = PlayerObject("Bot", {0, 0.95f, 0}, false);
        bot["components"].push_back({{"type", "BotPlayerControl"}});
        Build({{{"name", "Game"}, {"components", {{{"type", "TestGame"}}}}}, PuckObject({0, 0.1f, 8}), bot});
        player = &Get<Player>("Bot");
        control = &Get<BotPlayerControl>("Bot");
    }
    // Game time from a fresh chase to the bot's first push.
    double FirstPush()
    {
        player->SetPosition({0, 0.95f, 0});
        player->SetOnField(true);
        const double start = engine.Clock().GameTime();
        // The bot must be at rest here, as leftover speed would end the run at once and give a
        // wait of 0. EXPECT is used because gtest's ASSERT macros cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(RunUntil([&] { return glm::length(player->Rigidbody()->Velocity()) > 0.0f; }, 500));
        return engine.Clock().GameTime() - start;
    }

    Player* player = nullptr;
    BotPlayerControl* control = nullptr;
};

TEST_F(BotControl, SavedLevelAndTournamentOffsetFixTheLevelWhenAStateStarts)
{
    // Each call starts a new probe, because the level is read at Start and a probe already running
    // would not show the changed save.
    auto levelOfNewState = [&] {
        LevelProbe probe;
        probe.Start(*control);
        return probe.BotLevel();
    };
    EXPECT_EQ(levelOfNewState(), 0);  // first level
    KeySave::SetInt(KeySave::level, 9);
    EXPECT_EQ(levelOfNewState(), 3);  // level number 10
    // The offset is subtracted from the level number, which is the saved level plus one: 9 + 1 -
    // (-2) = 12.
    KeySave::SetInt(KeySave::botSubstractLevel, -2);
    EXPECT_EQ(levelOfNewState(), 3);  // effective level 12
    KeySave::SetInt(KeySave::level, 10);
    EXPECT_EQ(levelOfNewState(), 4);  // effective level 13
}

TEST_F(BotControl, FirstPushComesOneReactionIntervalAfterTheChaseStarts)
{
    struct Case {
        int savedLevel;
        double min, max;
    };
    // Level numbers 1 and 60: bot levels 0 and 19.
    for (const Case& c : {Case{0, 1.2, 1.8}, Case{59, 0.44, 0.66}}) {
        SCOPED_TRACE(c.savedLevel);
        // Saved before the chases begin, so that their states start with this level.
        KeySave::SetInt(KeySave::level, c.savedLevel);
        Game::OnMatchStart.Raise();
        std::vector<double> waits;
        for (int i = 0; i < 12; ++i)
            waits.push_back(FirstPush());
        const auto [lo, hi] = std::minmax_element(waits.begin(), waits.end());
        // One physics step of slack: a push shows in the velocity at the step after it.
        EXPECT_GE(*lo, c.min - 0.011);
        EXPECT_LE(*hi, c.max + 0.021);
        EXPECT_GT(*hi - *lo, 0.05) << "the interval is drawn";
    }
}

TEST_F(BotControl, NothingBeforeTheMatchStartsNorWhileStunnedOrDisabled)
{
    player->SetOnField(true);
    Frames(300);
    EXPECT_EQ(glm::length(player->Rigidbody()->Velocity()), 0.0f) << "waits for the first press";

    Game::OnMatchStart.Raise();
    player->SetOnField(true);
    control->SetEnabled(false);
    Frames(300);
    EXPECT_EQ(glm::length(player->Rigidbody()->Velocity()), 0.0f) << "disabled";
    control->SetEnabled(true);
    player->Deafen(3.0f);
    // Stays inside the 3 s stun yet outlasts the longest interval of 1.8 s, so an interval that
    // kept running would show as a push.
    RunFor(2.9);
    EXPECT_EQ(glm::length(player->Rigidbody()->Velocity()), 0.0f) << "stunned";
    // The stun froze the interval; it runs out within 1.8 s after the stun.
    EXPECT_TRUE(RunUntil([&] { return glm::length(player->Rigidbody()->Velocity()) > 0.0f; }, 200));
}

TEST_F(BotControl, MatchEndMakesTheCarrierDropThePuckAndStop)
{
    Game::OnMatchStart.Raise();
    Puck& puck = *Puck::Instance();
    puck.Rigidbody()->SetPosition(player->Transform().Position() * Vector3(1, 0, 1) + Vector3(0.55f, 0.1f, 0));
    ASSERT_TRUE(RunUntil([&] { return player->OwningPuck() != nullptr; }, 10));
    Game::OnMatchFinish.Raise();
    // No frame has run since the raise, so the drop has to happen within the OnMatchFinish
    // handlers.
    EXPECT_EQ(player->OwningPuck(), nullptr);
    player->SetPosition({0, 0.95f, 0});
    Frames(300);
    EXPECT_EQ(glm::length(player->Rigidbody()->Velocity()), 0.0f) << "the new chase does not run";
}

} // namespace
