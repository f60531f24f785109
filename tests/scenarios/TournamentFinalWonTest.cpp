#include "scenarios/AssetsCopy.h"
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::AssetsCopy;
using scenario::Played;
using scenario::Scenario;
using scenario::ScreenReport;

// A bronze tournament before its final (three group and two playoff matches
// played), the user's team Finland (2) against France (12) in the final.
const char* kBeforeFinal =
    R"({\"Id\":0,\"Groups\":4,\"TeamsToPlayoff\":2,\"TeamsInGroup\":[)"
    R"({\"Id\":0,\"IdInGroup\":0,\"Score\":9,\"PlayedWithIds\":[3,7,9]},)"
    R"({\"Id\":3,\"IdInGroup\":1,\"Score\":6,\"PlayedWithIds\":[0,7,9]},)"
    R"({\"Id\":7,\"IdInGroup\":2,\"Score\":3,\"PlayedWithIds\":[3,0,9]},)"
    R"({\"Id\":9,\"IdInGroup\":3,\"Score\":0,\"PlayedWithIds\":[3,7,0]}],)"
    R"(\"PlayoffTeams\":[{\"Id\":5,\"IdInGroup\":0,\"Score\":0,\"PlayedWithIds\":[]},)"
    R"({\"Id\":12,\"IdInGroup\":0,\"Score\":0,\"PlayedWithIds\":[]}],\"UserTeamId\":2,\"UserMatchesPlayed\":5})";

// The tournament is entered from the arcade menu and its final played by the
// autopilot against a bot that stands aside.
class TournamentFinal : public Scenario {
protected:
    TournamentFinal() { assets.StillBotAside("Tournament"); }
    Played PlayFinal(double seconds)
    {
        const std::string script = Write("final.json", std::string(R"({ "prefs": { "level": 4, "coins": 0, "tournament": ")") +
                                                           kBeforeFinal + R"(" }, "events": [
            { "t": 0.5, "type": "click", "button": "TournamentButton" } ] })");
        return Play(assets.Arg() + " --autoplay --scene ClassicLevel --seconds " + std::to_string(seconds) +
                    " --input " + script);
    }
    AssetsCopy assets{folder.Path(), {"Loader", "ClassicLevel", "ShootOutLevel", "Tournament"}};
};

TEST_F(TournamentFinal, AWonFinalOpensTheTournamentWinPanelWhoseButtonLeadsToTheArcade)
{
    // The autopilot wins the final and, once the panel takes input, presses its
    // next button itself.
    const auto next = PlayFinal(66);
    ASSERT_EQ(next.status, 0) << next.output;
    const auto finished = next.Events("match_finished");
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_GT(finished[0]["user"], finished[0]["bot"]) << "the final must be won for this scenario";
    const auto loaded = next.Events("scene_loaded");
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[1]["name"], "Tournament");
    EXPECT_NE(loaded[2]["name"], "Tournament");
    EXPECT_EQ(next.report["screen"]["scene"], loaded[2]["name"]);
    EXPECT_FALSE(next.report["prefs"].contains("tournament")) << "a won tournament is over";
    EXPECT_EQ(next.report["prefs"]["tournamentsWin"], 1);

    nlohmann::ordered_json win;
    std::vector<std::string> menus;
    for (const auto& panel : next.Events("panel_opened")) {
        if (panel["frame"] < loaded[2]["frame"] && panel["name"] == "TournamentWin")
            win = panel;
        if (panel["frame"] >= loaded[2]["frame"])
            menus.push_back(panel["name"]);
    }
    ASSERT_FALSE(win.is_null()) << "the tournament win panel never opened";
    // The arcade menu opens there, not the tournament's.
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus[0], "ClassicMenu");

    // The same run, stopped just after the panel opened (before it takes input),
    // shows the champions' card.
    const auto won = PlayFinal(win["t"].get<double>() + 0.1);
    ASSERT_EQ(won.status, 0) << won.output;
    const auto opened = won.Events("panel_opened");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back()["name"], "TournamentWin");
    const ScreenReport screen{won.report["screen"]};
    EXPECT_FALSE(screen.Shows("Screens/Canvas/TournamentWin/Card/SimpleWin"));
    const auto* team = screen.Text("Screens/Canvas/TournamentWin/Card/TotalWin/TeamText");
    ASSERT_NE(team, nullptr) << won.report["screen"].dump();
    EXPECT_EQ(*team, "Finland");
}

} // namespace
