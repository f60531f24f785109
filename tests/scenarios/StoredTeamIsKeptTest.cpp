/*
 * Plays the classic level from three sets of stored preferences and reads the final screen or the
 * saved preferences. The first two runs only open the buy panel, with and without a stored team,
 * so the hidden choice is checked against one that does appear. The third goes on through the
 * purchase and inspects the tournament it stores.
 */
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Scenario;
using scenario::ScreenReport;

const char* kTeamChoice = "Screens/Canvas/BuyPanel/Card/TeamChoice";

// A team chosen for an earlier tournament, none stored now: the buy panel
// offers no choice, and the new tournament is the stored team's.
TEST_F(Scenario, AStoredTeamHidesTheChoiceAndPlaysTheNextTournament)
{
    const std::string open = Write("open.json", R"({
        "prefs": { "level": 1, "coins": 500, "tournamentTeamId": 5, "tournamentsWin": 1 },
        "events": [ { "t": 0.5, "type": "click", "button": "TournamentButton" } ] })");
    const auto shown = Play("--scene ClassicLevel --seconds 1 --input " + open);
    ASSERT_EQ(shown.status, 0) << shown.output;
    const ScreenReport screen{shown.report["screen"]};
    ASSERT_NE(screen.Text("Screens/Canvas/BuyPanel/Card/League"), nullptr) << shown.report["screen"].dump();
    EXPECT_EQ(*screen.Text("Screens/Canvas/BuyPanel/Card/League"), "Silver");
    EXPECT_FALSE(screen.Shows(kTeamChoice));
    EXPECT_TRUE(shown.report["screen"]["dropdowns"].empty());

    // The same, without a stored team, offers the choice with every team.
    const std::string fresh = Write("fresh.json", R"({
        "prefs": { "level": 1, "coins": 500 },
        "events": [ { "t": 0.5, "type": "click", "button": "TournamentButton" } ] })");
    const auto offered = Play("--scene ClassicLevel --seconds 1 --input " + fresh);
    ASSERT_EQ(offered.status, 0) << offered.output;
    EXPECT_TRUE(ScreenReport{offered.report["screen"]}.Shows(kTeamChoice));
    // Exactly one dropdown must exist before its options are read by index 0 below.
    ASSERT_EQ(offered.report["screen"]["dropdowns"].size(), 1u);
    EXPECT_GE(offered.report["screen"]["dropdowns"][0]["options"].size(), 13u);

    // The clicks are spaced so that each button's panel can be open before it is pressed, and the
    // run ends 0.3 s after the last one.
    const std::string buy = Write("buy.json", R"({
        "prefs": { "level": 1, "coins": 500, "tournamentTeamId": 5, "tournamentsWin": 1 },
        "events": [
            { "t": 0.5, "type": "click", "button": "TournamentButton" },
            { "t": 1.0, "type": "click", "button": "BuyButton" },
            { "t": 1.2, "type": "click", "button": "ConfirmButton" } ] })");
    const auto bought = Play("--scene ClassicLevel --seconds 1.5 --input " + buy);
    ASSERT_EQ(bought.status, 0) << bought.output;
    ASSERT_TRUE(bought.report["prefs"].contains("tournament"));
    // The preference holds the tournament as JSON text inside a string, so it has to be parsed a
    // second time before its fields can be read.
    const auto stored = nlohmann::json::parse(bought.report["prefs"]["tournament"].get<std::string>());
    EXPECT_EQ(stored["UserTeamId"], 5);
    EXPECT_EQ(stored["Id"], 1);
    EXPECT_EQ(bought.report["prefs"]["tournamentTeamId"], 5);
    // Of the 500 coins at the start, 250 pay for the tournament.
    EXPECT_EQ(bought.report["prefs"]["coins"], 250);
    // The user's team meets no copy of itself in the group.
    for (const auto& team : stored["TeamsInGroup"])
        EXPECT_NE(team["Id"], 5);
}

} // namespace
