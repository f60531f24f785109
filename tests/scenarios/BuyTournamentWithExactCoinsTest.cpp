#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// Coins exactly at the bronze price: the buy button takes them all, the
// tournament is stored and its scene loads.
TEST_F(Scenario, BuyingATournamentWithCoinsExactlyAtThePriceLeavesNone)
{
    const std::string script = Write("buy.json", R"({
        "prefs": { "level": 1, "coins": 100 },
        "events": [
            { "t": 0.5, "type": "click", "button": "TournamentButton" },
            { "t": 1.0, "type": "click", "button": "BuyButton" } ] })");
    const auto run = Play("--scene ClassicLevel --seconds 1.5 --input " + script);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto coins = run.Events("coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["amount"], -100);
    EXPECT_EQ(coins[0]["balance"], 0);
    EXPECT_EQ(coins[0]["source"], "purchase");
    EXPECT_EQ(run.report["prefs"]["coins"], 0);
    ASSERT_TRUE(run.report["prefs"].contains("tournament"));
    const auto stored = nlohmann::json::parse(run.report["prefs"]["tournament"].get<std::string>());
    EXPECT_EQ(stored["Id"], 0) << "the first tournament is of the first league";
    EXPECT_EQ(stored["UserMatchesPlayed"], 0);

    const auto loaded = run.Events("scene_loaded");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]["name"], "Tournament");
}

// One coin short: the buy button ignores the tap and nothing is spent.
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
}

} // namespace
