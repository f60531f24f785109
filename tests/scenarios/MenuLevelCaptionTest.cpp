#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Scenario;
using scenario::ScreenReport;

// From the loader, the stored level picks the scene and the menu's caption,
// with a line of what the level asks for (no bot to outscore in the
// tutorial and the bonus level); the tournament is offered from the second
// level on.
TEST_F(Scenario, TheMenuNamesTheLevelAndOffersTheTournamentFromLevelTwo)
{
    const struct {
        int stored;
        const char* caption;
        const char* subtitle;
        bool tournament;
    } cases[] = {{0, "LEVEL 1", "SCORE YOUR FIRST GOAL", false},
                 {1, "LEVEL 2", "OUTSCORE THE BOT", true},
                 {4, "LEVEL 5", "EVERY GOAL PAYS COINS", true},
                 {6, "LEVEL 7", "WIN THE SHOOT-OUT", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string script =
            Write("level.json", R"({ "prefs": { "level": )" + std::to_string(c.stored) + " } }");
        const auto run = Play("--seconds 1 --input " + script);
        ASSERT_EQ(run.status, 0) << run.output;
        const ScreenReport screen{run.report["screen"]};
        const auto* caption = screen.Text("Screens/Canvas/ClassicMenu/LevelText");
        ASSERT_NE(caption, nullptr) << run.report["screen"].dump();
        EXPECT_EQ(*caption, c.caption);
        // The caption's face shows the same as its shadow.
        EXPECT_EQ(*screen.Text("Screens/Canvas/ClassicMenu/LevelText/Face"), c.caption);
        for (const char* label : {"Screens/Canvas/ClassicMenu/Subtitle", "Screens/Canvas/ClassicMenu/Subtitle/Face"}) {
            const auto* subtitle = screen.Text(label);
            ASSERT_NE(subtitle, nullptr) << label;
            EXPECT_EQ(*subtitle, c.subtitle) << label;
        }
        EXPECT_EQ(screen.HasButton("Screens/Canvas/ClassicMenu/TournamentButton"), c.tournament);
        EXPECT_FALSE(screen.Shows("Screens/Canvas/TournamentMenu"));
        EXPECT_FALSE(screen.Shows("Screens/Canvas/LevelSelect")) << "the level selector waits for --debug";
    }
}

// --debug shows the level selector over the menu, with every scene of the build.
TEST_F(Scenario, DebugShowsTheLevelSelectorWithEveryScene)
{
    const auto run = Play("--debug --scene ShootOutLevel --seconds 0.5");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& dropdowns = run.report["screen"]["dropdowns"];
    ASSERT_EQ(dropdowns.size(), 1u) << run.report["screen"].dump();
    EXPECT_EQ(dropdowns[0]["object"], "Screens/Canvas/LevelSelect");
    const auto build = nlohmann::ordered_json::parse(std::ifstream(HOCKEY_SOURCE_ASSETS "/scenes/build.json"));
    EXPECT_EQ(dropdowns[0]["options"], build["scenes"]);
    EXPECT_EQ(dropdowns[0]["options"][dropdowns[0]["value"].get<std::size_t>()], "ShootOutLevel");
    EXPECT_EQ(run.Events("scene_loaded").size(), 1u) << "selecting the scene shown loads nothing";
}

} // namespace
