#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Played;
using scenario::Scenario;

// The game as a first-time player meets it, played by the autopilot from a
// fresh store: the levels in order, a tournament bought with the coins won
// there, then on through the levels and round again.
class PlayThrough : public Scenario {
protected:
    Played PlayFor(double seconds)
    {
        return Play("--autoplay --seed 3 --seconds " + std::to_string(seconds));
    }
};

TEST_F(PlayThrough, EveryLevelSettlesOnceAndEveryCoinIsAccountedFor)
{
    const auto run = PlayFor(1500);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto build = nlohmann::json::parse(std::ifstream(HOCKEY_SOURCE_ASSETS "/scenes/build.json"));
    std::set<std::string> loaded;
    for (const auto& e : run.Events("scene_loaded"))
        loaded.insert(e["name"]);
    for (const auto& scene : build["scenes"])
        EXPECT_TRUE(loaded.contains(scene)) << scene << " was never played";

    // Every start is settled by one finish of the same level before the next
    // start; an arcade level is played once per pass, in order.
    const auto& analytics = run.report["analytics"];
    int arcade = 0;
    for (std::size_t i = 0; i < analytics.size(); i += 2) {
        SCOPED_TRACE(analytics[i].dump());
        ASSERT_EQ(analytics[i]["event"], "level_start");
        if (i + 1 == analytics.size())
            break;  // the level the run stopped in
        ASSERT_EQ(analytics[i + 1]["event"], "level_finish");
        EXPECT_EQ(analytics[i + 1]["params"]["level_number"], analytics[i]["params"]["level_number"]);
        EXPECT_EQ(analytics[i + 1]["params"]["level_type"], analytics[i]["params"]["level_type"]);
        if (analytics[i]["params"]["level_type"] == "arcade") {
            EXPECT_EQ(analytics[i]["params"]["level_number"], ++arcade);
        }
    }
    EXPECT_GE(arcade, 10);

    // The balance moves only by the coins the report shows: rewards, pick-ups,
    // multiplier payouts and purchases.
    int balance = 0;
    std::set<std::string> sources;
    for (const auto& e : run.Events("coins")) {
        balance += e["amount"].get<int>();
        EXPECT_EQ(e["balance"], balance) << e.dump();
        sources.insert(e["source"]);
    }
    EXPECT_EQ(run.report["prefs"]["coins"], balance);
    EXPECT_EQ(sources, (std::set<std::string>{"reward", "pickup", "multiplier", "purchase"}));
}

// The stored tournament lives from its purchase to the result of its last
// match: there a few frames before, gone a few frames after.
TEST_F(PlayThrough, TheTournamentKeyGoesExactlyWhenTheTournamentEnds)
{
    const auto run = PlayFor(600);
    ASSERT_EQ(run.status, 0) << run.output;
    // The first tournament's last match: its result is followed by a scene
    // other than the tournament's.
    double bought = -1, over = -1, lastResult = -1;
    bool inTournament = false;
    for (const auto& e : run.report["events"]) {
        if (e["type"] == "coins" && e["source"] == "purchase" && bought < 0)
            bought = e["t"];
        if (e["type"] == "tournament_result")
            lastResult = e["t"];
        if (e["type"] == "scene_loaded") {
            if (inTournament && e["name"] != "Tournament") {
                over = lastResult;
                break;
            }
            inTournament = e["name"] == "Tournament";
        }
    }
    ASSERT_GT(bought, 0) << "no tournament was bought";
    ASSERT_GT(over, bought) << "the tournament did not end within the run";

    const struct {
        double seconds;
        bool stored;
    } cases[] = {{bought - 0.5, false}, {bought + 0.5, true}, {over - 0.05, true}, {over + 0.05, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto part = PlayFor(c.seconds);
        ASSERT_EQ(part.status, 0) << part.output;
        EXPECT_EQ(part.report["prefs"].contains("tournament"), c.stored);
    }
}

} // namespace
