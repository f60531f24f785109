#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "camera/TimeScaler.h"
#include "game/BullitMatch.h"
#include "game/ClassicMatch.h"
#include "game/CoinsMultiplierMatch.h"
#include "game/Game.h"
#include "game/TutorialMatch.h"
#include "platform/engine/Engine.h"

namespace {

class MatchRules : public ::testing::Test {
protected:
    // A started match with these goals.
    template <typename M>
    static std::unique_ptr<Match> Finished(int user, int bot)
    {
        auto match = std::make_unique<M>();
        match->Start();
        for (int i = 0; i < user; ++i)
            match->AddUserScore();
        for (int i = 0; i < bot; ++i)
            match->AddBotScore();
        return match;
    }

    platform::Engine engine;
};

TEST_F(MatchRules, RewardFollowsTheScoreAndTheBonusLevelPaysNothingAtTheEnd)
{
    struct Case {
        std::unique_ptr<Match> match;
        int reward;
    };
    Case cases[] = {
        {Finished<ClassicMatch>(1, 3), 10}, {Finished<ClassicMatch>(3, 1), 50}, {Finished<ClassicMatch>(2, 2), 25},
        {Finished<ClassicMatch>(0, 0), 25}, {Finished<TutorialMatch>(1, 0), 50}, {Finished<BullitMatch>(4, 3), 50},
        {Finished<CoinsMultiplierMatch>(5, 0), 0}, {Finished<CoinsMultiplierMatch>(0, 0), 0},
        {Finished<CoinsMultiplierMatch>(0, 1), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.match->MatchType())) + " " + std::to_string(c.match->UserScore()) +
                     ":" + std::to_string(c.match->BotScore()));
        EXPECT_EQ(Game::Reward(*c.match), c.reward);
    }
}

TEST_F(MatchRules, TournamentCodeTellsTheRegularMatchFromTheShootOut)
{
    EXPECT_EQ(Game::TournamentResultCode(*Finished<ClassicMatch>(2, 1)), 3);
    EXPECT_EQ(Game::TournamentResultCode(*Finished<ClassicMatch>(0, 1)), 0);
    EXPECT_EQ(Game::TournamentResultCode(*Finished<BullitMatch>(3, 2)), 2);
    EXPECT_EQ(Game::TournamentResultCode(*Finished<BullitMatch>(2, 3)), 1);
}

TEST_F(MatchRules, SceneTypeChoosesTheMatchClass)
{
    struct Case {
        int sceneValue;
        MatchType played;
    };
    const Case cases[] = {{0, MatchType::Classic},         {1, MatchType::Classic},  {2, MatchType::Bullit},
                          {3, MatchType::CoinsMultiplier}, {4, MatchType::Tutorial}, {5, MatchType::Classic},
                          {-1, MatchType::Classic}};
    for (const Case& c : cases)
        EXPECT_EQ(Game::CreateMatch(static_cast<MatchType>(c.sceneValue))->MatchType(), c.played) << c.sceneValue;
}

// Attacks alternate user, bot, user, ...; '1' scores, '0' misses. The
// shoot-out is decided after the attack given, or never within the string (0).
TEST_F(MatchRules, ShootOutIsDecidedOnlyAfterAnEvenCountFromSixWithTheScoresApart)
{
    struct Case {
        std::string attacks;
        int decidedAfter;
    };
    const Case cases[] = {
        {"101000", 6},        // 2:0 after four: five and six are still played
        {"1010", 0},          // never before six
        {"100000", 6},        // 1:0 after six
        {"000000", 0},        // level after six goes on
        {"00000001", 8},      // sudden death: the bot's goal in the first pair
        {"11111110", 8},      // 4:3 after seven is not over; the bot's miss ends it
        {"1111111111", 0},    // 4:4 after eight, 5:5 after ten
        {"111111111110", 12}, // decided by the sixth pair
        {"0000001", 0},       // the user leads after an odd count: the bot still attacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attacks);
        int user = 0, bot = 0, decided = 0;
        for (std::size_t i = 0; i < c.attacks.size() && decided == 0; ++i) {
            (i % 2 == 0 ? user : bot) += c.attacks[i] == '1';
            if (BullitMatch::Decided(static_cast<int>(i) + 1, user, bot))
                decided = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(decided, c.decidedAfter);
    }
}

TEST_F(MatchRules, NoScoreAndNoEventWhileInactive)
{
    ClassicMatch match;
    int updates = 0;
    match.OnScoreUpdate.Add([&] { ++updates; });
    match.AddUserScore();
    EXPECT_EQ(updates, 0);
    match.Start();
    match.AddUserScore();
    match.AddBotScore();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(match.UserScore(), 1);
    EXPECT_EQ(match.BotScore(), 1);
}

// The classic clock is real time; the bonus level's follows the time scale.
TEST_F(MatchRules, ClassicClockIgnoresSlowMotionAndFinishesOnce)
{
    ClassicMatch classic;
    CoinsMultiplierMatch bonus;
    std::vector<float> classicTimes;
    int finishes = 0;
    classic.OnTimerUpdate.Add([&](float t) { classicTimes.push_back(t); });
    classic.OnMatchFinish.Add([&] {
        ++finishes;
        classic.AddUserScore();  // a goal caused by the finish no longer counts
    });
    float bonusLeft = 30.0f;
    bonus.OnTimerUpdate.Add([&](float t) { bonusLeft = t; });
    classic.Start();
    bonus.Start();
    const auto frame = [&] {
        engine.Frame();
        classic.Update();
        bonus.Update();
    };
    frame();
    ASSERT_EQ(classicTimes.size(), 1u);
    EXPECT_LT(classicTimes[0], 60.0f);
    EXPECT_GT(classicTimes[0], 59.9f);

    TimeScaler::SetTimeScale(0.3f);
    for (int i = 0; i < 600; ++i)
        frame();
    EXPECT_NEAR(classicTimes.back(), 60.0f - 601.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(bonusLeft, 30.0f - 1.0f / 60.0f - 3.0f, 1e-3f);

    TimeScaler::SetTimeScale(1.0f);
    while (finishes == 0 && classicTimes.size() < 4000)
        frame();
    EXPECT_EQ(classicTimes.back(), 0.0f);
    const std::size_t reports = classicTimes.size();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(classicTimes.size(), reports) << "a finished clock reports nothing more";
    EXPECT_EQ(classic.UserScore(), 0);
}

} // namespace
