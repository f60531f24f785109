#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/KeySave.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace {

TEST(KeySave, KeysAreTheTextOfTheirOwnNames)
{
    // Values are stored under these texts, so a changed text would no longer find what was saved
    // before.
    EXPECT_EQ(KeySave::level, "level");
    EXPECT_EQ(KeySave::coins, "coins");
    EXPECT_EQ(KeySave::tournament, "tournament");
    EXPECT_EQ(KeySave::tournamentMatch, "tournamentMatch");
    EXPECT_EQ(KeySave::tournamentsWin, "tournamentsWin");
    EXPECT_EQ(KeySave::completeTutorial, "completeTutorial");
    EXPECT_EQ(KeySave::tournamentTeamId, "tournamentTeamId");
    EXPECT_EQ(KeySave::botSubstractLevel, "botSubstractLevel");
}

TEST(KeySave, IntegersReadZeroWhenAbsentAndAddOrSubtract)
{
    platform::Engine engine;
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 0);
    EXPECT_EQ(KeySave::Coins(), 0);
    // An absent key counts as 0, so this stores -1 and the next call -2: there is no stop at zero.
    KeySave::SubstractInt(KeySave::botSubstractLevel, 1);
    EXPECT_EQ(engine.Store().GetInt("botSubstractLevel"), -1);
    KeySave::SubstractInt(KeySave::botSubstractLevel, 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::botSubstractLevel), -2);
    KeySave::AddInt(KeySave::level, 1);
    KeySave::AddInt(KeySave::level, 1);
    EXPECT_EQ(engine.Store().GetInt("level"), 2);
    KeySave::SetInt(KeySave::tournamentsWin, 3);
    EXPECT_EQ(engine.Store().GetInt("tournamentsWin"), 3);
}

// A counter at the end of its range stays there: a level that wrapped would
// read as missing and send the player back to the tutorial.
TEST(KeySave, CountersHoldAtTheEndsOfTheirRangesInsteadOfWrapping)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        const std::string& key;
        std::int32_t stored, add, held;
    } cases[] = {
        {KeySave::level, kMax - 1, 1, kMax - 1},
        {KeySave::level, kMax - 2, 1, kMax - 1},
        {KeySave::tournamentsWin, kMax, 1, kMax},
        {KeySave::botSubstractLevel, kMin, -1, kMin},
        {KeySave::botSubstractLevel, kMax, 1, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " " + std::to_string(c.stored) + " + " + std::to_string(c.add));
        platform::Engine engine;
        engine.Store().SetInt(c.key, c.stored);
        if (c.add < 0)
            KeySave::SubstractInt(c.key, -c.add);
        else
            KeySave::AddInt(c.key, c.add);
        EXPECT_EQ(engine.Store().GetInt(c.key), c.held);
        EXPECT_TRUE(KeySave::HasInt(c.key));
    }
}

TEST(KeySave, SettingCoinsStoresThenAnnouncesEveryTime)
{
    platform::Engine engine;
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;  // (argument, stored when raised)
    // Reading the store inside the handler shows that the new value is written before the event is
    // raised.
    KeySave::OnChangeCoins.Add([&](std::int32_t value) { seen.emplace_back(value, engine.Store().GetInt("coins")); });
    KeySave::SetCoins(50);
    KeySave::SetCoins(50);  // unchanged, still announced
    KeySave::SetCoins(KeySave::Coins() - 20);
    // The event is static and the handler refers to locals of this test, so it must be gone before
    // they are.
    KeySave::OnChangeCoins.Clear();
    EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, std::int32_t>>{{50, 50}, {50, 50}, {30, 30}}));
    EXPECT_EQ(KeySave::Coins(), 30);
}

} // namespace
