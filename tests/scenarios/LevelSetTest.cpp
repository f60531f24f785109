#include <fstream>
#include <string>
#include <vector>
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

std::vector<std::string> BuildScenes()
{
    const auto build = nlohmann::json::parse(std::ifstream(HOCKEY_SOURCE_ASSETS "/scenes/build.json"));
    return build["scenes"].get<std::vector<std::string>>();
}

std::string Prefs(int level) { return R"({ "prefs": { "level": )" + std::to_string(level) + R"(, "coins": 0 } })"; }

// The loader, ten levels, the tournament: the stored level picks the level
// scene and wraps round to the first one after the tenth.
TEST_F(Scenario, TheLoaderPicksTheLevelSceneOfTheStoredLevelFromTheRealBuild)
{
    const std::vector<std::string> build = BuildScenes();
    ASSERT_EQ(build.size(), 12u);
    EXPECT_EQ(build.front(), "Loader");
    EXPECT_EQ(build.back(), "Tournament");
    const struct {
        int stored;
        int index;
    } cases[] = {{0, 1}, {9, 10}, {10, 1}, {17, 8}, {18, 9}, {23, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto run = Play("--frames 3 --input " + Write("prefs.json", Prefs(c.stored)));
        ASSERT_EQ(run.status, 0) << run.output;
        const auto loaded = run.Events("scene_loaded");
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_EQ(loaded[1]["index"], c.index);
        EXPECT_EQ(loaded[1]["name"], build[c.index]);
    }
}

int Reward(const std::string& match, int user, int bot)
{
    if (user < bot)
        return 10;
    if (match == "CoinsMultiplierMatch")
        return 0;
    return user > bot ? 50 : 25;
}

// Every level of the build played by the autopilot from its own stored
// level: it finishes once, reports its start and finish, pays the reward of
// its result on top of what was picked up, and its next button loads the
// level after it.
TEST_F(Scenario, EveryLevelOfTheBuildIsPlayedToItsResultAndLeadsToTheNext)
{
    const std::vector<std::string> build = BuildScenes();
    const int levels = static_cast<int>(build.size()) - 2;
    for (int stored = 0; stored < levels; ++stored) {
        SCOPED_TRACE(build[stored + 1]);
        const auto run = Play("--autoplay --seconds 200 --input " + Write("prefs.json", Prefs(stored)));
        ASSERT_EQ(run.status, 0) << run.output;
        const auto loaded = run.Events("scene_loaded");
        ASSERT_GE(loaded.size(), 3u) << "the level was not left";
        EXPECT_EQ(loaded[1]["name"], build[stored + 1]);
        EXPECT_EQ(loaded[2]["index"], (stored + 1) % levels + 1) << "the stored level went up by one";

        // The level's own events, up to the next scene.
        std::vector<nlohmann::ordered_json> inLevel;
        bool inside = false;
        for (const auto& e : run.report["events"]) {
            if (e["type"] == "scene_loaded")
                inside = e["index"] == stored + 1;
            else if (inside)
                inLevel.push_back(e);
        }
        std::vector<nlohmann::ordered_json> finished;
        int paid = 0;
        int reward = -1;
        int balance = 0;
        for (const auto& e : inLevel) {
            if (e["type"] == "match_finished")
                finished.push_back(e);
            if (e["type"] != "coins")
                continue;
            paid += e["amount"].get<int>();
            EXPECT_EQ(e["balance"], paid) << "the balance is the sum of what the level paid";
            balance = e["balance"];
            if (e["source"] == "reward")
                reward = e["amount"];
        }
        ASSERT_EQ(finished.size(), 1u);
        const std::string match = finished[0]["match"];
        const int expected = Reward(match, finished[0]["user"], finished[0]["bot"]);
        EXPECT_EQ(reward, expected == 0 ? -1 : expected) << match;
        EXPECT_GE(balance, expected);

        const auto& analytics = run.report["analytics"];
        ASSERT_GE(analytics.size(), 2u);
        EXPECT_EQ(analytics[0]["event"], "level_start");
        EXPECT_EQ(analytics[0]["params"]["level_number"], stored + 1);
        EXPECT_EQ(analytics[1]["event"], "level_finish");
        EXPECT_EQ(analytics[1]["params"]["level_number"], stored + 1);
        EXPECT_EQ(analytics[1]["params"]["result"], finished[0]["user"] < finished[0]["bot"] ? "lose" : "win");
    }
}

} // namespace
