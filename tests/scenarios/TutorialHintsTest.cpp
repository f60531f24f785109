#include "scenarios/AssetsCopy.h"
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::AssetsCopy;
using scenario::Played;
using scenario::Scenario;
using scenario::ScreenReport;

const char* kDrag = "Screens/Canvas/DragHint";
const char* kTarget = "Screens/Canvas/TargetHint";

// The tutorial level, which the game's build does not list yet, first.
class TutorialScenario : public Scenario {
protected:
    Played PlayTutorial(int storedLevel, double seconds, const std::string& events)
    {
        const std::string script = Write("tutorial.json", R"({ "prefs": { "level": )" + std::to_string(storedLevel) +
                                                              R"( }, "events": [ )" + events + " ] }");
        return Play(assets.Arg() + " --scene TutorialLevel --seconds " + std::to_string(seconds) + " --input " + script);
    }
    AssetsCopy assets{folder.Path(), {"Loader", "TutorialLevel", "ClassicLevel", "ShootOutLevel", "Tournament"}};
};

const char* kTap = R"({ "t": 0.5, "type": "down", "x": 270, "y": 480 }, { "t": 0.55, "type": "up", "x": 270, "y": 480 })";

TEST_F(TutorialScenario, BothHintsWaitHiddenAndATapBringsTheDragHintBackAtOnce)
{
    // Before anything is touched, and before the 2 s of stillness, no hint shows.
    const auto before = PlayTutorial(0, 0.45, "");
    ASSERT_EQ(before.status, 0) << before.output;
    EXPECT_FALSE(ScreenReport{before.report["screen"]}.Shows(kDrag));
    EXPECT_FALSE(ScreenReport{before.report["screen"]}.Shows(kTarget));

    // The tap's release without a pull shows the drag hint in the same frame.
    const auto tapped = PlayTutorial(0, 0.6, kTap);
    ASSERT_EQ(tapped.status, 0) << tapped.output;
    EXPECT_EQ(tapped.Events("match_installed")[0]["match"], "TutorialMatch");
    EXPECT_TRUE(ScreenReport{tapped.report["screen"]}.Shows(kDrag)) << tapped.report["screen"].dump();
    EXPECT_FALSE(ScreenReport{tapped.report["screen"]}.Shows(kTarget));
}

TEST_F(TutorialScenario, AHeldFingerShowsTheTargetHintAndNeverTheDragHint)
{
    const auto held = PlayTutorial(0, 8, R"({ "t": 0.5, "type": "down", "x": 270, "y": 480 })");
    ASSERT_EQ(held.status, 0) << held.output;
    EXPECT_FALSE(ScreenReport{held.report["screen"]}.Shows(kDrag));
    EXPECT_TRUE(ScreenReport{held.report["screen"]}.Shows(kTarget)) << held.report["screen"].dump();
}

// The drag hint, once the player has stood still for 2 s before the first
// touch, takes the place of the menu's TAP TO PLAY; past the first level the
// tap hint stays.
TEST_F(TutorialScenario, TapToPlayGivesWayToTheDragHint)
{
    const char* tapHint = "Screens/Canvas/ClassicMenu/TapHint";
    const auto first = PlayTutorial(0, 3, "");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(ScreenReport{first.report["screen"]}.Shows(kDrag));
    EXPECT_FALSE(ScreenReport{first.report["screen"]}.Shows(tapHint)) << first.report["screen"].dump();

    const auto early = PlayTutorial(0, 1, "");
    ASSERT_EQ(early.status, 0) << early.output;
    EXPECT_TRUE(ScreenReport{early.report["screen"]}.Shows(tapHint));

    const auto later = PlayTutorial(3, 3, "");
    ASSERT_EQ(later.status, 0) << later.output;
    EXPECT_FALSE(ScreenReport{later.report["screen"]}.Shows(kDrag));
    EXPECT_TRUE(ScreenReport{later.report["screen"]}.Shows(tapHint));
}

TEST_F(TutorialScenario, PastTheFirstLevelTheOverlayIsGoneAndTheHintsStayHidden)
{
    // Stored level 3: a tap, a held finger and long stillness show nothing.
    const auto run = PlayTutorial(3, 6, std::string(kTap) + R"(, { "t": 1.0, "type": "down", "x": 270, "y": 480 },
                                                               { "t": 2.0, "type": "up", "x": 270, "y": 480 })");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Events("match_started").size(), 1u);
    EXPECT_FALSE(ScreenReport{run.report["screen"]}.Shows(kDrag)) << run.report["screen"].dump();
    EXPECT_FALSE(ScreenReport{run.report["screen"]}.Shows(kTarget));
}

} // namespace
