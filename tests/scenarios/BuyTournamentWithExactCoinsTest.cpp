/*
 * Each test writes a script of starting prefs and timed clicks on named buttons, plays
 * ClassicLevel with it and then reads the report of the finished run: its events, the prefs at the
 * end and the screen. The clicks follow one path, from the tournament button to the buy button to
 * the question, and the cases differ in how far they go along it and in the coins they start with:
 * 100, 99 or 180 against a price of 100.
 */
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Scenario;
using scenario::ScreenReport;

// Coins exactly at the bronze price: the buy button asks, the yes takes
// them all, the tournament is stored and its scene loads.
TEST_F(Scenario, BuyingATournamentWithCoinsExactlyAtThePriceLeavesNone)
{
    // The yes comes at 1.2 s of a 1.5 s run, which leaves 0.3 s for the purchase and the scene
    // load to show in the report.
    const std::string script = Write("buy.json", R"({
        "prefs": { "level": 1, "coins": 100 },
        "events": [
            { "t": 0.5, "type": "click", "button": "TournamentButton" },
            { "t": 1.0, "type": "click", "button": "BuyButton" },
            { "t": 1.2, "type": "click", "button": "ConfirmButton" } ] })");
    const auto run = Play("--scene ClassicLevel --seconds 1.5 --input " + script);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto coins = run.Events("coins");
    ASSERT_EQ(coins.size(), 1u);
    // Spending is a negative amount, and the balance is the one after it: 100 - 100 = 0.
    EXPECT_EQ(coins[0]["amount"], -100);
    EXPECT_EQ(coins[0]["balance"], 0);
    EXPECT_EQ(coins[0]["source"], "purchase");
    EXPECT_EQ(run.report["prefs"]["coins"], 0);
    // The run is const, and a const json must not be indexed with a missing key, so the key is
    // checked first. The value is itself JSON kept as a string, hence the second parse.
    ASSERT_TRUE(run.report["prefs"].contains("tournament"));
    const auto stored = nlohmann::json::parse(run.report["prefs"]["tournament"].get<std::string>());
    EXPECT_EQ(stored["Id"], 0) << "the first tournament is of the first league";
    EXPECT_EQ(stored["UserMatchesPlayed"], 0);

    const auto loaded = run.Events("scene_loaded");
    // The first load is ClassicLevel from the command line, so the tournament's is at index 1.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]["name"], "Tournament");
}

// One coin short: the buy button says so, ignores the tap and nothing is spent.
TEST_F(Scenario, OneCoinShortOfThePriceBuysNothing)
{
    const std::string script = Write("short.json", R"({
        "prefs": { "level": 1, "coins": 99 },
        "events": [
            { "t": 0.5, "type": "click", "button": "TournamentButton" },
            { "t": 1.0, "type": "click", "button": "BuyButton" } ] })");
    const auto run = Play("--scene ClassicLevel --seconds 1.5 --input " + script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Events("coins").empty());
    EXPECT_EQ(run.report["prefs"]["coins"], 99);
    EXPECT_FALSE(run.report["prefs"].contains("tournament"));
    EXPECT_EQ(run.Events("scene_loaded").size(), 1u);
    const ScreenReport screen{run.report["screen"]};
    // Text gives a pointer, checked here because the next line dereferences it. The label counts
    // the shortfall: 100 - 99 = 1.
    ASSERT_TRUE(screen.Text("Screens/Canvas/BuyPanel/Card/BuyButton/Label"));
    EXPECT_EQ(*screen.Text("Screens/Canvas/BuyPanel/Card/BuyButton/Label"), "NEED 1 MORE");
    EXPECT_FALSE(screen.Shows("Screens/Canvas/BuyPanel/Card/Confirm"));
}

// Asked and answered no: nothing is spent and the buy button is back; asked
// again and answered yes, the tournament is bought.
TEST_F(Scenario, TheBuyButtonAsksBeforeTheCoinsGo)
{
    // The answers are spliced into the events array right after the buy click, so they must be
    // empty or begin with a comma.
    const auto play = [&](const std::string& answers) {
        const std::string script = Write("ask.json", R"({
            "prefs": { "level": 1, "coins": 180 },
            "events": [
                { "t": 0.5, "type": "click", "button": "TournamentButton" },
                { "t": 1.0, "type": "click", "button": "BuyButton" })" + answers + " ] }");
        return Play("--scene ClassicLevel --seconds 2 --input " + script);
    };
    const auto asked = play("");
    ASSERT_EQ(asked.status, 0) << asked.output;
    EXPECT_TRUE(asked.Events("coins").empty());
    EXPECT_TRUE(ScreenReport{asked.report["screen"]}.Shows("Screens/Canvas/BuyPanel/Card/Confirm"));
    ASSERT_TRUE(ScreenReport{asked.report["screen"]}.Text("Screens/Canvas/BuyPanel/Card/Confirm/Question"));
    EXPECT_EQ(*ScreenReport{asked.report["screen"]}.Text("Screens/Canvas/BuyPanel/Card/Confirm/Question"),
              "PAY 100 COINS?");

    const auto declined = play(R"(, { "t": 1.2, "type": "click", "button": "CancelButton" })");
    ASSERT_EQ(declined.status, 0) << declined.output;
    EXPECT_TRUE(declined.Events("coins").empty());
    EXPECT_EQ(declined.report["prefs"]["coins"], 180);
    EXPECT_TRUE(ScreenReport{declined.report["screen"]}.Shows("Screens/Canvas/BuyPanel/Card/BuyButton"));
    EXPECT_FALSE(ScreenReport{declined.report["screen"]}.Shows("Screens/Canvas/BuyPanel/Card/Confirm"));

    // The no at 1.2 s has to come before the second buy click, which needs the button back. Two
    // questions but one payment: 180 - 100 = 80.
    const auto bought = play(R"(, { "t": 1.2, "type": "click", "button": "CancelButton" },
                                 { "t": 1.4, "type": "click", "button": "BuyButton" },
                                 { "t": 1.6, "type": "click", "button": "ConfirmButton" })");
    ASSERT_EQ(bought.status, 0) << bought.output;
    ASSERT_EQ(bought.Events("coins").size(), 1u);
    EXPECT_EQ(bought.report["prefs"]["coins"], 80);
}

} // namespace
