#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "control/BotPlayerControl.h"
#include "game/Game.h"
#include "game/KeySave.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "support/GameAssets.h"

using namespace platform;

namespace {

// The classic level of the build, with the bot kept still so that only the
// test scores.
class GameFlow : public ::testing::Test {
protected:
    GameFlow()
    {
        // Set before the load, so that the journal already keeps everything when the level comes
        // up.
        engine.Journal().SetKeep(platform::Keep::Everything);
        engine.Scenes().LoadNow("ClassicLevel");
        game = Game::Instance();
        BotPlayerControl::Instance()->SetEnabled(false);
    }
    void Pointer(PointerEvent::Type type, Vector2 at = {270, 480})
    {
        // One call costs one frame, so a press and its release land in two different frames.
        engine.Input().Queue({type, at});
        engine.Frame();
    }
    // The first event of the type (and name) recorded, or none.
    std::optional<Journal::Entry> Recorded(const std::string& type, const std::string& name = "")
    {
        for (const Journal::Entry& entry : engine.Journal().Entries())
            if (entry.type == type && (name.empty() || entry.Text("name") == name))
                return entry;
        return std::nullopt;
    }
    int Count(const std::string& type)
    {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Journal::Entry& entry : engine.Journal().Entries())
            count += entry.type == type;
        return count;
    }
    // The cast to a reference throws std::bad_cast if the engine runs with another analytics
    // service.
    std::vector<AnalyticsEvent> Sent() { return dynamic_cast<FileAnalytics&>(engine.Analytics()).Sent(); }
    bool RunUntil(const std::function<bool()>& condition, int limit = 5000)
    {
        // The condition is tested before each frame, so one that already holds runs none. At 60
        // frames a second the default limit is about 83 s, enough for a match of 60 s.
        for (int i = 0; i < limit && !condition(); ++i)
            engine.Frame();
        return condition();
    }
    SceneObject& Find(const std::string& path) { return *engine.ActiveScene().Find(path); }

    Engine engine{GameAssets()};
    // Not owned, and to be fetched again after every load of a scene.
    Game* game = nullptr;
};

TEST_F(GameFlow, FirstPressStartsTheLevelOnceAndTheMatchLastsSixtyRealSeconds)
{
    ASSERT_NE(game->ActiveMatch(), nullptr);
    EXPECT_EQ(game->Level(), 1);
    engine.Frame();
    EXPECT_FALSE(Recorded("match_started")) << "the match waits for the first touch";
    Pointer(PointerEvent::Type::Down);
    // Unscaled time, because the press has just slowed the game clock to 0.2 and 60 s on that
    // clock would last longer for the player.
    const double started = engine.Clock().UnscaledTime();
    EXPECT_TRUE(Recorded("match_started"));
    EXPECT_EQ(engine.Clock().TimeScale(), 0.2f) << "the same press begins the first aim";
    // A second press and release must leave the count of started matches at one.
    Pointer(PointerEvent::Type::Up);
    Pointer(PointerEvent::Type::Down);
    Pointer(PointerEvent::Type::Up);
    EXPECT_EQ(Count("match_started"), 1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "level_start");

    ASSERT_TRUE(RunUntil([&] { return Recorded("match_finished").has_value(); }));
    // The end is only noticed on a frame, hence one frame of tolerance and a little for rounding.
    EXPECT_NEAR(Recorded("match_finished")->t - started, 60.0, 1.0 / 60 + 1e-9);
    EXPECT_FALSE(Find("Screens/Canvas/Joystick").ActiveSelf());
}

TEST_F(GameFlow, ArcadeResultsSettleLevelCoinsAnalyticsAndPanel)
{
    struct Case {
        int user, bot, pickedUp, reward;
        const char* result;
        const char* panel;
    };
    // A draw counts as a win but pays 25 where a clear win pays 50. In the last row the balance
    // ends at 100 + 4 + 50 = 154 and the level's own coins at 54.
    const Case cases[] = {
        {2, 2, 0, 25, "win", "ClassicWin"},
        {1, 3, 0, 10, "lose", "ClassicLose"},
        {3, 1, 4, 50, "win", "ClassicWin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + ":" + std::to_string(c.bot));
        // The level moves from 4 to 5 whatever the result, a loss included, and the analytics
        // event carries the new number.
        KeySave::SetInt(KeySave::level, 4);
        KeySave::SetCoins(100);
        engine.Scenes().LoadNow("ClassicLevel");
        game = Game::Instance();
        BotPlayerControl::Instance()->SetEnabled(false);
        Pointer(PointerEvent::Type::Down);
        Pointer(PointerEvent::Type::Up);
        // Coins picked up during play are already in both.
        game->SetCoinsPerLevel(c.pickedUp);
        KeySave::SetCoins(100 + c.pickedUp);
        Match& match = *game->ActiveMatch();
        for (int i = 0; i < c.user; ++i)
            match.AddUserScore();
        for (int i = 0; i < c.bot; ++i)
            match.AddBotScore();
        // The journal still holds the finishes of earlier cases, so the test waits for the count
        // to rise instead of for any finish.
        const int finishesBefore = Count("match_finished");
        ASSERT_TRUE(RunUntil([&] { return Count("match_finished") > finishesBefore; }));
        const double finished = engine.Clock().GameTime();

        EXPECT_EQ(KeySave::GetInt(KeySave::level), 5);
        EXPECT_EQ(KeySave::Coins(), 100 + c.pickedUp + c.reward);
        EXPECT_EQ(game->CoinsPerLevel(), c.pickedUp + c.reward);
        EXPECT_EQ(game->UserTotalScore(), c.user);
        EXPECT_EQ(game->BotTotalScore(), c.bot);
        EXPECT_EQ(engine.Log().Lines().back(), std::to_string(c.user) + " // " + std::to_string(c.bot));
        const auto sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().name, "level_finish");
        // Comparing the dumped text checks the order of the parameters as well as their values.
        EXPECT_EQ(sent.back().params.dump(),
                  nlohmann::ordered_json({{"level_number", 5}, {"level_type", "arcade"}, {"result", c.result}}).dump());

        // The panel opens 0.2 s of game time later, not before.
        SceneObject& panel = Find(std::string("Screens/Canvas/") + c.panel);
        ASSERT_TRUE(RunUntil([&] { return panel.ActiveSelf(); }, 30));
        EXPECT_NEAR(engine.Clock().GameTime() - finished, 0.2, 1.0 / 60 + 1e-6);
    }
}

} // namespace
