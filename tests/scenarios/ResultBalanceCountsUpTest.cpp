/*
 * Plays one scripted win of the tutorial several times and stops it at different frames, because a
 * report holds only the screen at the end of its run. The 600-frame run tells when the reward was
 * paid and when the win panel opened; the shorter runs are then cut just before and just after
 * that opening. This relies on the same script reaching the same frames in every run.
 */
#include <string>
#include "scenarios/ScenarioRun.h"
#include "scenarios/ScreenReport.h"

namespace {

using scenario::Played;
using scenario::Scenario;
using scenario::ScreenReport;

const char* kBadge = "Screens/Canvas/GamePanel/Coins/Amount";
const char* kBalance = "Screens/Canvas/ClassicWin/Card/Balance/Amount";

// The tutorial won by its first goal: a dash to the puck and shots straight
// up the rink, every 1.5 s.
class ResultBalance : public Scenario {
protected:
    Played Run(int frames)
    {
        std::string events;
        // Gestures start at 0.5, 2, 3.5, 5 and 6.5 s; the next would be at 8, which the comparison
        // leaves out.
        for (double t = 0.5; t < 8.0; t += 1.5)
            events += (events.empty() ? "" : ", ") + Gesture(t);
        const std::string script =
            Write("win.json", R"({ "prefs": { "level": 0, "coins": 40 }, "events": [ )" + events + " ] }");
        return Play("--scene TutorialLevel --frames " + std::to_string(frames) + " --input " + script);
    }
    static std::string Gesture(double t)
    {
        const auto at = [](double s) { return std::to_string(s); };
        return R"({ "t": )" + at(t) + R"(, "type": "down", "x": 270, "y": 400 }, { "t": )" + at(t + 0.1) +
               R"(, "type": "move", "x": 270, "y": 250 }, { "t": )" + at(t + 0.3) +
               R"(, "type": "up", "x": 270, "y": 250 })";
    }
    static int Shown(const Played& run, const char* path)
    {
        // The pointer leads into run.report, not into the temporary ScreenReport, so it is still
        // good on the next line. A label that is not shown gives -1, which no expected balance
        // equals.
        const auto* text = ScreenReport{run.report["screen"]}.Text(path);
        return text ? std::stoi(text->get<std::string>()) : -1;
    }
};

// The reward is paid at the finish, but the match's coin badge keeps the old
// balance until the win panel has counted up to the new one.
TEST_F(ResultBalance, TheBadgeHoldsTheOldBalanceUntilThePanelHasCountedUp)
{
    const Played whole = Run(600);
    ASSERT_EQ(whole.status, 0) << whole.output;
    const auto rewards = whole.Events("coins");
    const auto opened = whole.Events("panel_opened");
    ASSERT_EQ(rewards.size(), 1u) << "the tutorial is won by the first goal";
    ASSERT_EQ(rewards[0]["source"], "reward");
    // The 40 coins stored by the script plus 50 for the win.
    ASSERT_EQ(rewards[0]["balance"], 90);
    const int paid = rewards[0]["frame"].get<int>();
    // Stays -1 when the panel never opened, so the check against paid fails.
    int open = -1;
    for (const auto& e : opened)
        if (e["name"] == "ClassicWin")
            open = e["frame"].get<int>();
    ASSERT_GT(open, paid);

    const Played waiting = Run(open - 1);
    EXPECT_EQ(Shown(waiting, kBadge), 40) << "the reward has not landed on the badge before the panel opens";

    const Played counting = Run(open + 10);
    EXPECT_EQ(Shown(counting, kBadge), 40);
    const int midway = Shown(counting, kBalance);
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 90);

    EXPECT_EQ(Shown(whole, kBalance), 90);
    EXPECT_EQ(Shown(whole, kBadge), 90) << "the count-up lets the badge show the new balance";
    EXPECT_EQ(whole.report["prefs"]["coins"], 90);
}

} // namespace
