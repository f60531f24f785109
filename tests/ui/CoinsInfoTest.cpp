/*
 * Checks that the coin label shows the stored balance on load, follows changes while shown, and
 * leaves no listener behind when hidden or unloaded.
 */
#include "ui/CoinsInfo.h"
#include "ui/ScreensWorld.h"

namespace {

class CoinsInfoTest : public ScreensWorld {};

TEST_F(CoinsInfoTest, ShowsTheBalanceAtOnceAndFollowsEveryChange)
{
    // Taken before the level loads, so that before + 1 later means exactly one listener for the
    // label.
    const std::size_t before = KeySave::OnChangeCoins.Count();
    store.SetInt(KeySave::coins, 120);
    Load("Level1");
    EXPECT_EQ(Label("Canvas/Coins"), "120");
    KeySave::SetCoins(75);
    EXPECT_EQ(Label("Canvas/Coins"), "75");

    // Hidden, it stops listening; shown again, it catches up at once.
    Find("Canvas/Coins").SetActive(false);
    EXPECT_EQ(KeySave::OnChangeCoins.Count(), before);
    KeySave::SetCoins(10);
    EXPECT_EQ(Label("Canvas/Coins"), "75");
    Find("Canvas/Coins").SetActive(true);
    EXPECT_EQ(Label("Canvas/Coins"), "10");
    EXPECT_EQ(KeySave::OnChangeCoins.Count(), before + 1);

    Load("Tournament");
    EXPECT_EQ(KeySave::OnChangeCoins.Count(), before);
}

} // namespace
