#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Played;
using scenario::Scenario;

// A tap starts the classic level; the bot, unopposed, scores four times in the minute.
const char* kStart = R"({ "t": 0.5, "type": "down", "x": 270, "y": 480 },
                        { "t": 0.6, "type": "up", "x": 270, "y": 480 })";

class WatchTheGoalAgain : public Scenario {
protected:
    Played PlayClassic(const std::string& name, const std::string& moreSteps)
    {
        const std::string script = Write(name, std::string(R"({ "events": [ )") + kStart + moreSteps + " ] }");
        return Play("--scene ClassicLevel --seconds 70 --input " + script);
    }
    static nlohmann::ordered_json WithoutReplayEvents(nlohmann::ordered_json report)
    {
        auto& events = report["events"];
        for (auto it = events.begin(); it != events.end();)
            it = (*it)["type"].get<std::string>().rfind("goal_replay", 0) == 0 ? events.erase(it) : it + 1;
        return report;
    }
};

// Watching the goal changes nothing the game keeps: the run that presses
// the button and the one that does not report the same, but for the
// button's own two events; the replay lasts the seconds it shows, at the
// pace they were played.
TEST_F(WatchTheGoalAgain, PressingItChangesNothingButItsOwnEvents)
{
    const Played plain = PlayClassic("plain.json", "");
    const Played watched = PlayClassic("watch.json", R"(, { "t": 62, "type": "click", "button": "WatchGoalButton" })");
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(watched.status, 0) << watched.output;
    ASSERT_FALSE(plain.Events("score").empty());
    ASSERT_EQ(plain.Events("panel_opened").back()["name"], "ClassicLose");

    const auto started = watched.Events("goal_replay_started");
    const auto ended = watched.Events("goal_replay_ended");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(started[0]["t"], 62.0);
    EXPECT_NEAR(ended[0]["t"].get<double>() - 62.0, 4.0, 2.0 / 60);
    EXPECT_EQ(ended[0]["shown"], started[0]["frames"]);
    EXPECT_TRUE(plain.Events("goal_replay_started").empty());

    EXPECT_EQ(WithoutReplayEvents(watched.report).dump(2), plain.report.dump(2));
}

// A tap on the replay goes back to the panel at once, and the tap is not
// the panel's: the next button under it is not pressed. The panel then
// shows the goal again from the start, and leads on as before.
TEST_F(WatchTheGoalAgain, ATapGoesBackToTheUnchangedPanel)
{
    const Played run = PlayClassic("skip.json", R"(,
        { "t": 62, "type": "click", "button": "WatchGoalButton" },
        { "t": 63, "type": "down", "x": 270, "y": 150 },
        { "t": 63.1, "type": "up", "x": 270, "y": 150 },
        { "t": 64, "type": "click", "button": "WatchGoalButton" },
        { "t": 69, "type": "click", "button": "NextButton" })");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto ended = run.Events("goal_replay_ended");
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_NEAR(ended[0]["t"].get<double>(), 63.1, 1.0 / 60 + 1e-9);  // a tap is a press and its release
    EXPECT_LT(ended[0]["shown"], run.Events("goal_replay_started")[0]["frames"]);
    const auto scenes = run.Events("scene_loaded");
    ASSERT_EQ(scenes.size(), 2u) << "only the next button leads on";
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 69.0, 0.1);
}

// After a shoot-out the result panel has the button too, once a goal was scored.
TEST_F(WatchTheGoalAgain, TheShootOutPanelOffersItAfterAGoal)
{
    const Played whole = Play("--scene ShootOutLevel --autoplay --seed 3 --seconds 90");
    ASSERT_EQ(whole.status, 0) << whole.output;
    const auto panels = whole.FirstScene().Events("panel_opened");
    ASSERT_FALSE(panels.empty());
    const auto& result = panels.back();
    ASSERT_TRUE(result["name"] == "ClassicWin" || result["name"] == "ClassicLose") << result.dump();
    ASSERT_FALSE(whole.FirstScene().Events("score").empty()) << "no goal in the shoot-out";
    const Played atPanel =
        Play("--scene ShootOutLevel --autoplay --seed 3 --frames " + std::to_string(result["frame"].get<int>() + 1));
    bool offered = false;
    for (const auto& button : atPanel.report["screen"]["buttons"])
        offered |= button["object"] == "Screens/Canvas/" + result["name"].get<std::string>() + "/WatchGoalButton";
    EXPECT_TRUE(offered) << atPanel.report["screen"].dump();
}

} // namespace
