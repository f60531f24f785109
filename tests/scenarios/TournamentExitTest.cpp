/*
 * Starts the classic level with a half-played tournament in the preferences and enters it through
 * the menu button. The first run stops in the tournament scene and checks its menu; the second
 * repeats the same steps, presses exit and checks where it lands. The stored tournament must come
 * out equal in both runs.
 */
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Scenario;
using scenario::ScreenReport;

// A stored tournament is entered from the arcade menu; its menu's exit button
// leads back to the arcade level and keeps the tournament for later.
TEST_F(Scenario, TheTournamentMenuExitsToTheArcadeAndKeepsTheTournament)
{
    // In a raw string the backslashes stay in the text, which is needed because this JSON becomes
    // a quoted string value inside the script's own JSON. UserTeamId 2 matches no Id in
    // TeamsInGroup.
    const std::string stored =
        R"({\"Id\":0,\"Groups\":4,\"TeamsToPlayoff\":2,\"TeamsInGroup\":[)"
        R"({\"Id\":3,\"IdInGroup\":0,\"Score\":3,\"PlayedWithIds\":[7]},{\"Id\":0,\"IdInGroup\":1,\"Score\":2,\"PlayedWithIds\":[9]},)"
        R"({\"Id\":9,\"IdInGroup\":2,\"Score\":1,\"PlayedWithIds\":[0]},{\"Id\":7,\"IdInGroup\":3,\"Score\":0,\"PlayedWithIds\":[3]}],)"
        R"(\"PlayoffTeams\":[{\"Id\":5,\"IdInGroup\":0,\"Score\":0,\"PlayedWithIds\":[]},)"
        R"({\"Id\":12,\"IdInGroup\":0,\"Score\":0,\"PlayedWithIds\":[]}],\"UserTeamId\":2,\"UserMatchesPlayed\":1})";
    // The events list is left open, so the first run just closes it and the second appends the
    // exit click.
    const std::string prefs = R"({ "prefs": { "level": 1, "coins": 40, "tournament": ")" + stored + R"(" }, "events": [
        { "t": 0.5, "type": "click", "button": "TournamentButton" })";
    const auto entered = Play("--scene ClassicLevel --seconds 1.5 --input " + Write("enter.json", prefs + " ] }"));
    ASSERT_EQ(entered.status, 0) << entered.output;
    ASSERT_EQ(entered.Events("scene_loaded").back()["name"], "Tournament");
    const ScreenReport menu{entered.report["screen"]};
    // The group after one match: the user's Finland second behind Russia, Norway to meet next.
    EXPECT_EQ(*menu.Text("Screens/Canvas/TournamentMenu/StageText"), "GROUP STAGE");
    EXPECT_EQ(*menu.Text("Screens/Canvas/TournamentMenu/Board/Table/Row1/Name"), "Russia");
    EXPECT_EQ(*menu.Text("Screens/Canvas/TournamentMenu/Board/Table/Row2/Name"), "Finland");
    EXPECT_FALSE(menu.Shows("Screens/Canvas/TournamentMenu/Board/Table/Row5")) << "a group of four shows four rows";
    EXPECT_EQ(*menu.Text("Screens/Canvas/TournamentMenu/Board/NextMatch/Team1"), "Finland");
    EXPECT_EQ(*menu.Text("Screens/Canvas/TournamentMenu/Board/NextMatch/Team2"), "Norway");
    EXPECT_FALSE(menu.Shows("Screens/Canvas/ClassicMenu"));

    const auto left = Play("--scene ClassicLevel --seconds 2.5 --input " +
                           Write("exit.json", prefs + R"(, { "t": 1.5, "type": "click", "button": "ExitButton" } ] })"));
    ASSERT_EQ(left.status, 0) << left.output;
    const auto loaded = left.Events("scene_loaded");
    // The three loads are the starting level, the tournament and the level returned to.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_NE(loaded[2]["name"], "Tournament");
    EXPECT_TRUE(ScreenReport{left.report["screen"]}.Shows("Screens/Canvas/ClassicMenu/LevelText"));
    // Comparing with the first run's value, not the literal above, isolates what leaving the scene
    // changes.
    EXPECT_EQ(left.report["prefs"]["tournament"], entered.report["prefs"]["tournament"]) << "nothing recorded";
}

} // namespace
