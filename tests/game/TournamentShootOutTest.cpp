#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "app/TempFolder.h"
#include "control/BotPlayerControl.h"
#include "game/BullitMatch.h"
#include "game/Game.h"
#include "game/KeySave.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/ClassWideState.h"
#include "tournament/Tournament.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A missing or malformed file makes parse throw, which fails the test at its setup.
nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(std::ifstream(file)); }

// A build whose level and tournament scene are both the classic level (which
// holds a Tournament); the tournament is bought in the level and entered.
class TournamentShootOut : public ::testing::Test {
protected:
    TournamentShootOut()
    {
        const fs::path assets = folder.Path();
        fs::create_directories(assets / "scenes");
        fs::copy(fs::path(HOCKEY_SOURCE_ASSETS) / "templates", assets / "templates", fs::copy_options::recursive);
        const nlohmann::json level = ReadJson(fs::path(HOCKEY_SOURCE_ASSETS) / "scenes" / "ClassicLevel.json");
        for (const char* name : {"Level", "Tournament"})
            std::ofstream(assets / "scenes" / (std::string(name) + ".json")) << level.dump();
        std::ofstream(assets / "scenes" / "build.json") << R"({"scenes": ["Level", "Level", "Tournament"]})";

        settings.assetsDir = assets.string();
        engine = std::make_unique<Engine>(settings);
        engine->Journal().SetKeep(platform::Keep::Everything);
        KeySave::SetInt(KeySave::level, 6);
        KeySave::SetCoins(500);
        engine->Scenes().LoadNow("Level");
        Tournament::BeginTournament(0);
        engine->Frame();
        EXPECT_EQ(engine->Scenes().ActiveName(), "Tournament");
        BotPlayerControl::Instance()->SetEnabled(false);
    }
    ~TournamentShootOut() override
    {
        engine.reset();
        ResetClassWideState();
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 5000)
    {
        for (int i = 0; i < limit && !condition(); ++i)
            engine->Frame();
        return condition();
    }
    int Count(const std::string& type, const std::string& match = "")
    {
        int count = 0;
        for (const Journal::Entry& e : engine->Journal().Entries())
            count += e.type == type && (match.empty() || e.Text("match") == match);
        return count;
    }
    std::vector<AnalyticsEvent> Sent() { return dynamic_cast<FileAnalytics&>(engine->Analytics()).Sent(); }
    Match& Current() { return *Game::Instance()->ActiveMatch(); }
    // One attack that ends as a miss on the throw timer; the goal, when
    // asked for, is credited to the attacker's side meanwhile.
    void Attack(bool scores)
    {
        const int turns = Count("turn_end");
        Player& attacker = Player::User()->CanOwn() ? *Player::User() : *Player::Bot();
        Puck& puck = *Puck::Instance();
        puck.Rigidbody()->SetPosition(attacker.Transform().Position() * Vector3(1, 0, 1) +
                                      attacker.Transform().Forward() * 0.55f + Vector3(0, 0.1f, 0));
        ASSERT_TRUE(RunUntil([&] { return attacker.OwningPuck() != nullptr; }, 20));
        attacker.LosePuck();
        if (scores)
            &attacker == Player::User() ? Current().AddUserScore() : Current().AddBotScore();
        ASSERT_TRUE(RunUntil([&] { return Count("turn_end") > turns; }, 300));
    }

    TempFolder folder;
    EngineSettings settings;
    // A pointer, because the assets must be written before the engine is made and the destructor
    // must end it before resetting the flags.
    std::unique_ptr<Engine> engine;
};

TEST_F(TournamentShootOut, DrawIsDecidedByAShootOutInTheSameScene)
{
    ASSERT_TRUE(Tournament::ActiveScene);
    const int coinsAtStart = KeySave::Coins();
    engine->Input().Queue({PointerEvent::Type::Down, {270, 480}});
    engine->Input().Queue({PointerEvent::Type::Up, {270, 480}});
    engine->Frame();
    for (int i = 0; i < 2; ++i) {
        Current().AddUserScore();
        Current().AddBotScore();
    }
    // A classic match lasts 60 s, about 3600 frames at 60 a second, which fits into the default
    // limit of 5000.
    ASSERT_TRUE(RunUntil([&] { return Count("match_finished") == 1; }));
    const double drawn = engine->Clock().GameTime();
    // This reference is used again after the draw, which works only because the shoot-out goes on
    // in the same loaded scene.
    SceneObject& joystick = *engine->ActiveScene().Find("Screens/Canvas/Joystick");
    EXPECT_FALSE(joystick.ActiveSelf());
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 6);
    EXPECT_EQ(KeySave::Coins(), coinsAtStart) << "no reward in a tournament";
    ASSERT_EQ(Sent().size(), 1u) << "no finish reported for the draw";

    // 0.2 s of game time later, without a touch.
    ASSERT_TRUE(RunUntil([&] { return Count("match_installed", "BullitMatch") == 1; }, 30));
    EXPECT_NEAR(engine->Clock().GameTime() - drawn, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(Count("match_started"), 2);
    EXPECT_TRUE(joystick.ActiveSelf());
    EXPECT_EQ(Current().UserScore(), 0);
    EXPECT_EQ(Current().BotScore(), 0);

    // The user attacks first: 1:0, 1:1, 2:1, 2:2, 3:2, then the bot misses. Six attacks with the
    // scores apart decide it, while 3:2 after five does not, as the bot still has its turn.
    for (const bool scores : {true, true, true, true, true, false})
        Attack(scores);
    ASSERT_EQ(Count("match_finished"), 2);
    Game& game = *Game::Instance();
    // The totals add both parts: 2 + 3 = 5 for the user and 2 + 2 = 4 for the bot.
    EXPECT_EQ(game.UserTotalScore(), 5);
    EXPECT_EQ(game.BotTotalScore(), 4);
    EXPECT_EQ(Tournament::MatchInfo()->Team1Score(), 2);
    EXPECT_EQ(Tournament::MatchInfo()->State(), Tournaments::MatchState::Played);
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 6);
    EXPECT_EQ(KeySave::Coins(), coinsAtStart);
    const auto sent = Sent();
    // Two matches were played, but they are reported as one level with a single start and a single
    // finish.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "level_start");
    EXPECT_EQ(sent[1].name, "level_finish");
    // The stored level is still 6, and the number reported is one higher.
    EXPECT_EQ(sent[1].params.dump(), R"({"level_number":7,"level_type":"tournament","result":"win"})");
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveScene().Find("Screens/Canvas/TournamentWin")->ActiveSelf(); }, 30));
}

} // namespace
