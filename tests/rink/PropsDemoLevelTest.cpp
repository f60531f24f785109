#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "scenarios/ScenarioRun.h"

namespace {

// The props demo is a bonus level with every rink prop on it; it is not in
// the game's build, so it plays from a copy of the assets that lists it.
class PropsDemoLevel : public scenario::Scenario {
protected:
    std::string Assets()
    {
        const std::filesystem::path copy = folder.Path() / "assets";
        std::filesystem::copy(HOCKEY_SOURCE_ASSETS, copy, std::filesystem::copy_options::recursive);
        std::ofstream(copy / "scenes" / "build.json") << R"({ "scenes": ["Loader", "PropsDemo"] })";
        return copy.string();
    }
};

TEST_F(PropsDemoLevel, TheBalanceEndsAtTheStartPlusEveryReportedPayment)
{
    const std::string input = Write("input.json", R"({ "prefs": { "coins": 120 } })");
    const scenario::Played run =
        Play("--autoplay --assets " + Assets() + " --scene PropsDemo --seconds 40 --input " + input);
    ASSERT_EQ(run.status, 0) << run.output;
    int paid = 0, pickups = 0, multiplied = 0;
    int balance = 120;
    for (const auto& e : run.Events("coins")) {
        const int amount = e["amount"];
        paid += amount;
        balance += amount;
        EXPECT_EQ(e["balance"], balance) << e.dump();
        pickups += e["source"] == "pickup";
        multiplied += e["source"] == "multiplier";
    }
    EXPECT_EQ(run.report["prefs"]["coins"], 120 + paid);
    EXPECT_GT(pickups, 0);
    EXPECT_GT(multiplied, 0);
    EXPECT_EQ(run.Events("match_finished").size(), 1u) << "the 30 s clock ran out: the level never stalled";
}

} // namespace
