#include <algorithm>
#include <string>
#include "scenarios/LevelAssets.h"
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"
#include "tournament/TournamentSamples.h"

namespace {

using scenario::Scenario;
using Json = nlohmann::ordered_json;

// The classic level, whose menu's button enters the stored tournament, and the
// tournament scene.
std::string TournamentAssets(const std::filesystem::path& folder)
{
    return scenario::WriteAssets(folder,
                                 {{"Level", scenario::GameScene("ClassicLevel")}, {"Tournament", scenario::GameScene("Tournament")}});
}

// The events from the first load of the tournament scene up to the next
// scene load.
std::vector<Json> InTournamentScene(const Json& report)
{
    std::vector<Json> events;
    bool inside = false;
    for (const auto& e : report["events"]) {
        if (e["type"] == "scene_loaded") {
            if (inside)
                break;
            inside = e["name"] == "Tournament";
        }
        if (inside)
            events.push_back(e);
    }
    return events;
}

std::vector<Json> OfType(const std::vector<Json>& events, const std::string& type)
{
    std::vector<Json> found;
    for (const auto& e : events)
        if (e["type"] == type)
            found.push_back(e);
    return found;
}

// The autopilot taps the menu's tournament button and plays the stored
// tournament's next match against the strongest bot; a drawn match is
// decided by a shoot-out in the same scene, and only the shoot-out's result
// is recorded. Seeds are tried until one draws with goals.
TEST_F(Scenario, DrawnTournamentMatchIsDecidedByAShootOutInTheSameScene)
{
    const std::string assets = TournamentAssets(folder.Path() / "assets");
    Json prefs = {{"level", 59}, {"coins", 100}, {"tournament", TournamentSamples::NewLeague0().ToJson()}};
    const std::string script = Write("prefs.json", Json{{"prefs", prefs}}.dump());
    for (int seed = 1; seed <= 40; ++seed) {
        const auto run = Play("--assets " + assets + " --scene Level --autoplay --seconds 180 --input " + script +
                              " --seed " + std::to_string(seed));
        ASSERT_EQ(run.status, 0) << run.output;
        const auto events = InTournamentScene(run.report);
        const auto finished = OfType(events, "match_finished");
        ASSERT_FALSE(finished.empty()) << "seed " << seed << ": the tournament match was not played";
        const int user = finished[0]["user"], bot = finished[0]["bot"];
        if (user != bot || user == 0)
            continue;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", drawn " + std::to_string(user) + ":" + std::to_string(bot));

        // 0.2 s of game time after the draw the shoot-out is installed and
        // started at once, without a touch.
        ASSERT_EQ(finished.size(), 2u);
        EXPECT_EQ(finished[0]["match"], "ClassicMatch");
        EXPECT_EQ(finished[1]["match"], "BullitMatch");
        const auto installed = OfType(events, "match_installed");
        const auto started = OfType(events, "match_started");
        ASSERT_EQ(installed.size(), 2u);
        ASSERT_EQ(started.size(), 2u);
        EXPECT_EQ(installed[1]["match"], "BullitMatch");
        EXPECT_NEAR(installed[1]["game_time"].get<double>() - finished[0]["game_time"].get<double>(), 0.2, 1.0 / 60 + 1e-6);
        EXPECT_EQ(started[1]["frame"], installed[1]["frame"]);
        // The joystick is back: the user's first attack is shot through it.
        const auto turns = OfType(events, "turn_end");
        ASSERT_FALSE(turns.empty());
        EXPECT_EQ(turns[0]["side"], "user");
        for (const auto& p : OfType(events, "panel_opened"))
            if (p["name"] == "TournamentWin" || p["name"] == "TournamentLose") {
                EXPECT_GT(p["frame"].get<int>(), finished[1]["frame"].get<int>()) << "nothing is shown for the draw";
            }

        // Only the shoot-out's result counts, on top of the drawn totals.
        const int shootUser = finished[1]["user"], shootBot = finished[1]["bot"];
        const bool won = shootUser > shootBot;
        const auto results = OfType(events, "tournament_result");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]["team1_score"], won ? 2 : 1);
        const auto& log = run.report["log"];
        const std::string totals = std::to_string(user + shootUser) + " // " + std::to_string(bot + shootBot);
        EXPECT_NE(std::find(log.begin(), log.end(), totals), log.end()) << "totals " << totals;
        EXPECT_NE(std::find(log.begin(), log.end(), std::to_string(user) + " // " + std::to_string(bot)), log.end())
            << "the draw's totals come first";

        const auto& analytics = run.report["analytics"];
        // Past the result panel's button the tournament's next match may
        // begin and end; every scene reports one start at most, the shoot-out none.
        ASSERT_GE(analytics.size(), 2u) << analytics.dump();
        if (analytics.size() > 2) {
            EXPECT_EQ(analytics[2]["event"], "level_start") << "one finish, for the shoot-out";
        }
        int scenesStarted = 0;
        bool startedHere = false;
        for (const auto& e : run.report["events"]) {
            if (e["type"] == "scene_loaded")
                startedHere = false;
            else if (e["type"] == "match_started" && !startedHere)
                startedHere = true, ++scenesStarted;
        }
        int starts = 0;
        for (const auto& a : analytics)
            starts += a["event"] == "level_start";
        EXPECT_EQ(starts, scenesStarted);
        EXPECT_EQ(analytics[0].dump(), R"({"event":"level_start","params":{"level_number":60,"level_type":"tournament"}})");
        EXPECT_EQ(analytics[1].dump(), std::string(R"({"event":"level_finish","params":{"level_number":60,"level_type":"tournament","result":")") +
                                           (won ? "win" : "lose") + R"("}})");
        EXPECT_EQ(run.report["prefs"]["level"], 59);
        EXPECT_EQ(run.report["prefs"]["coins"], 100);
        EXPECT_TRUE(OfType(events, "coins").empty());

        const auto panels = OfType(events, "panel_opened");
        const std::string panel = won ? "TournamentWin" : "TournamentLose";
        bool opened = false;
        for (const auto& p : panels)
            if (p["name"] == panel) {
                opened = true;
                EXPECT_NEAR(p["game_time"].get<double>() - finished[1]["game_time"].get<double>(), 0.2, 1.0 / 60 + 1e-6);
            }
        EXPECT_TRUE(opened) << panel;

        // The same run stopped after the first attack of the shoot-out: the
        // regular time's score board has gone with its display group, and
        // the shoot-out board above the marks names the two teams.
        const double during = turns[0]["t"].get<double>() + 0.3;
        const auto stopped = Play("--assets " + assets + " --scene Level --autoplay --seconds " + std::to_string(during) +
                                  " --input " + script + " --seed " + std::to_string(seed));
        ASSERT_EQ(stopped.status, 0) << stopped.output;
        const scenario::ScreenReport screen{stopped.report["screen"]};
        for (const auto& t : stopped.report["screen"]["texts"])
            EXPECT_EQ(t["object"].get<std::string>().find("/ScoreBoard/"), std::string::npos)
                << t["object"] << " still shows " << t["text"];
        for (const char* side : {"UserMarks", "BotMarks"}) {
            const auto* name = screen.Text(std::string("Screens/Canvas/GamePanel/MatchInfo/Bullit/") + side + "/Name");
            ASSERT_NE(name, nullptr) << side;
            EXPECT_NE(*name, "You");
            EXPECT_NE(*name, "Bot");
        }
        return;
    }
    FAIL() << "no seed drew the tournament match with goals";
}

} // namespace
