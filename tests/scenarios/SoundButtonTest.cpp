/*
 * Runs the game twice per case, once untouched and once with a click on the sound button, and
 * compares the label on screen and the stored preference. Each run is a fresh Play from the same
 * stored preferences, so the first proves the starting state that the second then flips.
 */
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Scenario;
using scenario::ScreenReport;

// The menu's sound button switches the sound and keeps the choice; pressing it
// does not start the match.
TEST_F(Scenario, TheMenuSoundButtonSwitchesAndKeepsTheChoice)
{
    const struct {
        const char* prefs;
        const char* before;
        const char* after;
        int stored;
    } cases[] = {{"{}", "SOUND ON", "SOUND OFF", 0}, {R"({ "sound": 0 })", "SOUND OFF", "SOUND ON", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // The outer brace stays open so that each run can finish the script its own way: the
        // second case gives { "prefs": { "sound": 0 } here, then either a closing brace or an
        // events list.
        const std::string prefs = std::string(R"({ "prefs": )") + c.prefs;
        const auto still = Play("--seconds 0.5 --input " + Write("still.json", prefs + " }"));
        ASSERT_EQ(still.status, 0) << still.output;
        const auto* label = ScreenReport{still.report["screen"]}.Text("Screens/Canvas/ClassicMenu/SoundButton/Label");
        ASSERT_NE(label, nullptr) << still.report["screen"].dump();
        EXPECT_EQ(*label, c.before);

        const auto pressed = Play("--seconds 1 --input " +
                                  Write("press.json", prefs + R"(, "events": [
            { "t": 0.5, "type": "click", "button": "SoundButton" } ] })"));
        ASSERT_EQ(pressed.status, 0) << pressed.output;
        EXPECT_EQ(*ScreenReport{pressed.report["screen"]}.Text("Screens/Canvas/ClassicMenu/SoundButton/Label"), c.after);
        EXPECT_EQ(pressed.report["prefs"]["sound"], c.stored);
        EXPECT_TRUE(pressed.Events("match_started").empty()) << "a menu button is not the first touch";
    }
}

} // namespace
