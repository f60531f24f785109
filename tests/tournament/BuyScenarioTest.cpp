#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/TempFolder.h"
#include "support/ClassWideState.h"
#include "tournament/Tournament.h"

using nlohmann::ordered_json;

namespace {

// A headless run of the screens' Level1 driven by an input script, as a
// level designer or the balance tools would play it.
class BuyScenario : public ::testing::Test {
protected:
    BuyScenario() { ResetClassWideState(); }

    ordered_json Play(const std::string& script, double seconds)
    {
        const std::string input = folder.File("input.json");
        const std::string report = folder.File("report.json");
        // The unnamed stream closes at the end of this statement, so the script is completely on
        // disk before the run reads it.
        std::ofstream(input) << script;
        const CommandLine line = CommandLine::Parse(
            {"--headless", "--assets", HOCKEY_TEST_DATA "/screens", "--scene", "Level1", "--data-dir",
             folder.File("data"), "--seconds", std::to_string(seconds), "--input", input, "--report", report});
        // A failed run does not end the test here; if it also left no report, the parse below
        // throws and fails the test.
        EXPECT_EQ(RunHeadless(line, HOCKEY_EXE), 0);
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        return ordered_json::parse(text.str());
    }
    // The report's events of these types, without their times.
    static std::vector<ordered_json> Events(const ordered_json& report)
    {
        std::vector<ordered_json> found;
        for (const auto& event : report["events"])
            if (event["type"] == "panel_opened" || event["type"] == "coins" || event["type"] == "scene_loaded") {
                ordered_json fields = event;
                // These fields depend on frame timing, and leaving them in would tie the expected
                // events to exact frames.
                for (const char* time : {"frame", "t", "game_time"})
                    fields.erase(time);
                found.push_back(fields);
            }
        return found;
    }

    // A new folder for each test, so preferences saved under its data directory do not reach the
    // next one.
    TempFolder folder;
};

TEST_F(BuyScenario, CoinsExactlyAtThePriceBuyTheTeamPickedFromTheList)
{
    // The list of teams hangs below its box, 30 units a row: Slovakia, option 5, at y 325.
    const ordered_json report = Play(R"({"prefs": {"coins": 100}, "events": [
        {"t": 0.1, "type": "click", "button": "TournamentButton"},
        {"t": 0.5, "type": "down", "x": 270, "y": 530}, {"t": 0.55, "type": "up", "x": 270, "y": 530},
        {"t": 0.6, "type": "down", "x": 270, "y": 325}, {"t": 0.65, "type": "up", "x": 270, "y": 325},
        {"t": 0.8, "type": "click", "button": "BuyButton"}]})",
                                     1.0);
    // The order matters too: the panel opens in Level1, the coins go, and only then does the
    // tournament scene load.
    const ordered_json expected = ordered_json::parse(R"([
        {"type": "scene_loaded", "name": "Level1", "index": 1},
        {"type": "panel_opened", "name": "BuyPanel"},
        {"type": "coins", "amount": -100, "balance": 0, "source": "purchase"},
        {"type": "scene_loaded", "name": "Tournament", "index": 11}])");
    EXPECT_EQ(Events(report), std::vector<ordered_json>(expected.begin(), expected.end()));
    EXPECT_EQ(report["prefs"]["coins"], 0);
    EXPECT_EQ(report["prefs"]["tournamentTeamId"], 5);
    // The tournament is stored as text inside the preferences, so it must be a string here and
    // needs a second parse to reach its fields.
    ASSERT_TRUE(report["prefs"]["tournament"].is_string());
    EXPECT_EQ(ordered_json::parse(report["prefs"]["tournament"].get<std::string>())["UserTeamId"], 5);
}

TEST_F(BuyScenario, AStoredTeamIsNotOfferedAgainAndPlaysTheNewTournament)
{
    // The script never touches the list: with team 7 stored, opening the panel and buying is
    // enough. The buy click comes 0.4 s after the opening click, past the 0.2 s opening.
    const ordered_json report = Play(R"({"prefs": {"coins": 100, "tournamentTeamId": 7}, "events": [
        {"t": 0.1, "type": "click", "button": "TournamentButton"},
        {"t": 0.5, "type": "click", "button": "BuyButton"}]})",
                                     0.7);
    EXPECT_EQ(report["prefs"]["coins"], 0);
    EXPECT_EQ(report["prefs"]["tournamentTeamId"], 7);
    ASSERT_TRUE(report["prefs"]["tournament"].is_string());
    EXPECT_EQ(ordered_json::parse(report["prefs"]["tournament"].get<std::string>())["UserTeamId"], 7);
    // The purchase must end in the tournament scene, so its load is the last of the kept events.
    EXPECT_EQ(Events(report).back(), (ordered_json{{"type", "scene_loaded"}, {"name", "Tournament"}, {"index", 11}}));
}

} // namespace
