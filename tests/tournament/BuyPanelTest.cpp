#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "tournament/TournamentSamples.h"
#include "tournament/Tournaments/BuyPanel.h"
#include "ui/ScreensWorld.h"

using nlohmann::ordered_json;

namespace {

const char* kPanel = "Canvas/BuyPanel";

// The arcade menu of Level1 with its tournament button and buy panel.
class BuyPanelTest : public ScreensWorld {
protected:
    // The menu's tournament button, then the panel's 0.2 s opening.
    void OpenBuyPanel()
    {
        Click("TournamentButton");
        ASSERT_TRUE(Find(kPanel).ActiveSelf());
        // Twelve frames span the 0.2 s at 60 frames a second. Until then the canvas group is not
        // interactable and a tap on the buy button is lost.
        Frames(12);
        ASSERT_TRUE(Get<platform::CanvasGroup>(kPanel).Interactable());
    }
    bool BuyButtonReacts() { return Get<platform::Button>("Canvas/BuyPanel/BuyButton").IsInteractable(); }
    platform::Dropdown& Teams() { return Get<platform::Dropdown>("Canvas/BuyPanel/TeamChoice/Teams"); }
    ordered_json Purchase(int amount, int balance)
    {
        // The amount is signed: a purchase of 100 from a balance of 100 is logged as amount -100,
        // balance 0.
        return {{"amount", amount}, {"balance", balance}, {"source", "purchase"}};
    }
};

TEST_F(BuyPanelTest, CoinsExactlyAtThePriceBuyTheChosenTeamsTournamentAndLeaveNothing)
{
    store.SetInt(KeySave::coins, 100);
    Load("Level1");
    Click("TournamentButton");
    EXPECT_EQ(Events("panel_opened"), (std::vector<ordered_json>{{{"name", "BuyPanel"}}}));
    EXPECT_EQ(Label("Canvas/BuyPanel/Price"), "100");
    EXPECT_EQ(Label("Canvas/BuyPanel/Price/Shadow"), "100");
    EXPECT_EQ(Label("Canvas/BuyPanel/League"), "Bronze");
    EXPECT_TRUE(Find("Canvas/BuyPanel/TeamChoice").ActiveSelf());
    // Options are numbered from 0, so index 12 below is the last of the 13.
    ASSERT_EQ(Teams().Options().size(), 13u);
    EXPECT_EQ(Teams().Options()[12].text, "France");
    EXPECT_EQ(Teams().Options()[12].image, "flag_france");
    EXPECT_EQ(Label("Canvas/BuyPanel/TeamChoice/Teams/Caption"), "Canada");
    EXPECT_EQ(Get<platform::Image>("Canvas/BuyPanel/TeamChoice/Teams/Flag").Sprite(), "flag_canada");

    // Still opening: the tap goes nowhere.
    Click("BuyButton");
    EXPECT_EQ(KeySave::Coins(), 100);
    Frames(12);
    EXPECT_TRUE(BuyButtonReacts());

    // The user picks Slovakia from the list.
    Tap(platform::RectTransform::ScreenRectOf(Teams().Object()).Center());
    ASSERT_TRUE(Teams().Expanded());
    // The option's index is also the team id: picking option 5 must store 5 as the team and put it
    // in the tournament.
    Tap(Teams().OptionRect(5).Center());
    EXPECT_EQ(Teams().Value(), 5);
    EXPECT_EQ(Label("Canvas/BuyPanel/TeamChoice/Teams/Caption"), "Slovakia");

    Click("BuyButton");
    EXPECT_EQ(KeySave::Coins(), 0);
    EXPECT_EQ(Events("coins"), (std::vector<ordered_json>{Purchase(-100, 0)}));
    EXPECT_EQ(store.GetInt(KeySave::tournamentTeamId), 5);
    ASSERT_NE(Tournament::Info(), nullptr);
    EXPECT_EQ(Tournament::Info()->UserTeamId(), 5);
    // With no tournaments won the league is number 0, the one the panel called Bronze.
    EXPECT_EQ(Tournament::Info()->Id(), 0);
    EXPECT_TRUE(store.HasKey(KeySave::tournament));
    EXPECT_TRUE(Tournament::Active);
    EXPECT_EQ(engine.Scenes().ActiveName(), "Tournament");
}

TEST_F(BuyPanelTest, TheCoinLabelFollowsThePurchase)
{
    store.SetInt(KeySave::coins, 130);
    Load("Level1");
    OpenBuyPanel();
    // What the button calls, so the label can be read before the tournament scene replaces it.
    Get<Tournaments::BuyPanel>(kPanel).OnBuy_BtnClick();
    // 130 coins less the price of 100.
    EXPECT_EQ(Label("Canvas/Coins"), "30");
    // The scene change is only requested so far, which is why the Level1 label could still be
    // read.
    EXPECT_TRUE(engine.Scenes().LoadPending());
}

TEST_F(BuyPanelTest, BelowThePriceTheBuyButtonDoesNothing)
{
    // One coin below the price, the closest balance that must be refused.
    store.SetInt(KeySave::coins, 99);
    Load("Level1");
    OpenBuyPanel();
    EXPECT_FALSE(BuyButtonReacts());
    Click("BuyButton");
    EXPECT_EQ(KeySave::Coins(), 99);
    EXPECT_TRUE(Events("coins").empty());
    EXPECT_FALSE(store.HasKey(KeySave::tournament));
    EXPECT_EQ(Frame(), "Level1");

    // Enough coins when shown, fewer by the tap: still nothing.
    KeySave::SetCoins(100);
    // A fresh load is needed, since a panel that was already shown keeps the button state it took
    // the first time.
    Load("Level1");
    OpenBuyPanel();
    EXPECT_TRUE(BuyButtonReacts());
    KeySave::SetCoins(40);
    Click("BuyButton");
    EXPECT_EQ(KeySave::Coins(), 40);
    EXPECT_FALSE(store.HasKey(KeySave::tournament));
    EXPECT_EQ(Frame(), "Level1");
}

TEST_F(BuyPanelTest, AStoredTeamHidesTheChoiceAndIsTheOneThatPlays)
{
    store.SetInt(KeySave::coins, 250);
    store.SetInt(KeySave::tournamentTeamId, 7);
    Load("Level1");
    OpenBuyPanel();
    EXPECT_FALSE(Find("Canvas/BuyPanel/TeamChoice").ActiveSelf());
    // Changes the hidden list behind the panel's back. The stored team 7 must win over this 3, or
    // a user could end up with two different teams.
    Teams().SetValue(3);
    Click("BuyButton");
    // 250 coins less the price of 100; the stored team makes no difference to the price.
    EXPECT_EQ(KeySave::Coins(), 150);
    ASSERT_NE(Tournament::Info(), nullptr);
    EXPECT_EQ(Tournament::Info()->UserTeamId(), 7);
    EXPECT_EQ(store.GetInt(KeySave::tournamentTeamId), 7);
    EXPECT_EQ(engine.Scenes().ActiveName(), "Tournament");
}

// Two taps on the button in one frame: the tournament scene loads only after
// it, so the second passes the coin check unless the panel knows better.
TEST_F(BuyPanelTest, ASecondPressBeforeTheTournamentLoadsBuysNothing)
{
    store.SetInt(KeySave::coins, 250);
    Load("Level1");
    OpenBuyPanel();
    Tournaments::BuyPanel& panel = Get<Tournaments::BuyPanel>(kPanel);
    panel.OnBuy_BtnClick();
    panel.OnBuy_BtnClick();
    EXPECT_EQ(KeySave::Coins(), 150);
    EXPECT_EQ(Events("coins"), (std::vector<ordered_json>{Purchase(-100, 150)}));
    EXPECT_EQ(Frame(), "Tournament");
    EXPECT_EQ(KeySave::Coins(), 150);
}

// An edited save: the stored team is not one of the 13. It reads as missing
// before any coin is taken, so the choice is offered and the tournament starts
// with the team picked.
TEST_F(BuyPanelTest, AStoredTeamOutsideTheListOffersTheChoiceAgain)
{
    for (const std::int32_t stored : {99, 13, -1}) {
        SCOPED_TRACE(stored);
        Tournament::Active = false;
        store.DeleteKey(KeySave::tournament);
        store.SetInt(KeySave::coins, 500);
        store.SetInt(KeySave::tournamentTeamId, stored);
        Load("Level1");
        OpenBuyPanel();
        EXPECT_TRUE(Find("Canvas/BuyPanel/TeamChoice").ActiveSelf());
        Teams().SetValue(4);
        Click("BuyButton");
        EXPECT_EQ(KeySave::Coins(), 400);
        EXPECT_EQ(store.GetInt(KeySave::tournamentTeamId), 4);
        ASSERT_NE(Tournament::Info(), nullptr);
        EXPECT_EQ(Tournament::Info()->UserTeamId(), 4);
        EXPECT_EQ(engine.Scenes().ActiveName(), "Tournament");
    }
}

// And what winning it brings: a won tournament pays no coins, it opens the
// next league; the last league's title is played for again and again.
TEST_F(BuyPanelTest, ShowsTheLeagueOfTheWonTournamentsAndWhatWinningItBrings)
{
    const struct {
        int won;
        const char* league;
        const char* price;
        const char* prize;
    } cases[] = {{0, "Bronze", "100", "Silver league opens"},
                 {1, "Silver", "200", "Gold league opens"},
                 {3, "Platinum", "400", "Diamond league opens"},
                 {4, "Diamond", "500", "The Diamond title"},
                 {9, "Diamond", "500", "The Diamond title"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        store.SetInt(KeySave::tournamentsWin, c.won);
        Load("Level1");
        Click("TournamentButton");
        EXPECT_EQ(Label("Canvas/BuyPanel/League"), c.league);
        EXPECT_EQ(Label("Canvas/BuyPanel/Price"), c.price);
        EXPECT_EQ(Label("Canvas/BuyPanel/Prize"), c.prize);
    }
}

TEST_F(BuyPanelTest, ClosedAndReopenedItShowsWhatItTookTheFirstTime)
{
    store.SetInt(KeySave::coins, 100);
    Load("Level1");
    OpenBuyPanel();
    Click("CloseButton");
    EXPECT_FALSE(Find(kPanel).ActiveSelf());
    // Both values now contradict what the panel shows: no coins for the button, and a stored team
    // that would hide the choice.
    KeySave::SetCoins(0);
    store.SetInt(KeySave::tournamentTeamId, 2);

    OpenBuyPanel();
    EXPECT_EQ(Events("panel_opened").size(), 2u);
    EXPECT_TRUE(Find("Canvas/BuyPanel/TeamChoice").ActiveSelf());
    EXPECT_TRUE(BuyButtonReacts());
    // The buy itself looks at the balance of the moment.
    Click("BuyButton");
    EXPECT_FALSE(store.HasKey(KeySave::tournament));
}

TEST_F(BuyPanelTest, AStoredTournamentIsEnteredWithoutTheBuyPanel)
{
    store.SetInt(KeySave::coins, 500);
    // With a tournament in the store the menu button resumes it, so the 500 coins, enough to buy
    // one, must stay untouched.
    store.SetString(KeySave::tournament, TournamentSamples::NewLeague0().ToJson());
    Load("Level1");
    Click("TournamentButton");
    EXPECT_TRUE(Tournament::Active);
    EXPECT_EQ(engine.Scenes().ActiveName(), "Tournament");
    EXPECT_TRUE(Events("panel_opened").empty());
    EXPECT_EQ(KeySave::Coins(), 500);
}

} // namespace
