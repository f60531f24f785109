#include <fstream>
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Played;
using scenario::Scenario;

// The player scores early in the classic level, then stands still while the
// bot scores: the goal to watch again is the player's, not the bot's later one.
class WatchTheGoalAgain : public Scenario {
protected:
    Played PlayClassic(const std::string& name, const nlohmann::json& moreSteps)
    {
        nlohmann::json script = nlohmann::json::parse(std::ifstream(HOCKEY_TEST_DATA "/scripts/one_goal_then_still.json"));
        for (const auto& step : moreSteps)
            script["events"].push_back(step);
        return Play("--scene ClassicLevel --seconds 70 --input " + Write(name, script.dump()));
    }
    static nlohmann::json Click(double t, const char* button)
    {
        return {{"t", t}, {"type", "click"}, {"button", button}};
    }
    static nlohmann::json Touch(double t, const char* type)
    {
        return {{"t", t}, {"type", type}, {"x", 270}, {"y", 150}};
    }
    static nlohmann::ordered_json WithoutReplayEvents(nlohmann::ordered_json report)
    {
        auto& events = report["events"];
        for (auto it = events.begin(); it != events.end();)
            it = (*it)["type"].get<std::string>().rfind("goal_replay", 0) == 0 ? events.erase(it) : it + 1;
        return report;
    }
    static bool Offers(const Played& run, const std::string& panel)
    {
        for (const auto& button : run.report["screen"]["buttons"])
            if (button["object"] == "Screens/Canvas/" + panel + "/WatchGoalButton")
                return true;
        return false;
    }
};

// Watching the goal changes nothing the game keeps: the run that presses
// the button and the one that does not report the same, but for the
// button's own two events; the replay lasts the seconds it shows, at the
// pace they were played.
TEST_F(WatchTheGoalAgain, PressingItChangesNothingButItsOwnEvents)
{
    const Played plain = PlayClassic("plain.json", nlohmann::json::array());
    const Played watched = PlayClassic("watch.json", nlohmann::json::array({Click(62, "WatchGoalButton")}));
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(watched.status, 0) << watched.output;
    // The player's last goal, and the bot's after it.
    const auto scores = plain.Events("score");
    nlohmann::ordered_json players;
    int user = 0;
    for (const auto& score : scores)
        if (score["user"].get<int>() > user)
            players = score, user = score["user"].get<int>();
    ASSERT_GT(user, 0) << "the player scores";
    ASSERT_GT(scores.back()["bot"], players["bot"]) << "the bot scores after the player";

    const auto started = watched.Events("goal_replay_started");
    const auto ended = watched.Events("goal_replay_ended");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(started[0]["t"], 62.0);
    EXPECT_EQ(started[0]["user"], players["user"]) << "the player's goal, not the bot's later one";
    EXPECT_EQ(started[0]["bot"], players["bot"]);
    EXPECT_NEAR(ended[0]["t"].get<double>() - 62.0, 4.0, 2.0 / 60);
    EXPECT_EQ(ended[0]["shown"], started[0]["frames"]);
    EXPECT_TRUE(plain.Events("goal_replay_started").empty());

    EXPECT_EQ(WithoutReplayEvents(watched.report).dump(2), plain.report.dump(2));
}

// The clip button beside it is for a window that makes clips: a headless
// run has no one to make them, so the panel does not offer it.
TEST_F(WatchTheGoalAgain, TheClipButtonWaitsForAClipMaker)
{
    const Played run = PlayClassic("clip.json", nlohmann::json::array());
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(Offers(run, "ClassicLose")) << run.report["screen"].dump();
    for (const auto& button : run.report["screen"]["buttons"])
        EXPECT_EQ(button["object"].get<std::string>().find("ClipButton"), std::string::npos) << button.dump();
}

// A tap on the replay goes back to the panel at once, and the tap is not
// the panel's: the next button under it is not pressed. The panel then
// shows the goal again from the start, and leads on as before.
TEST_F(WatchTheGoalAgain, ATapGoesBackToTheUnchangedPanel)
{
    const Played run = PlayClassic("skip.json", {Click(62, "WatchGoalButton"), Touch(63, "down"), Touch(63.1, "up"),
                                                 Click(64, "WatchGoalButton"), Click(69, "NextButton")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto ended = run.Events("goal_replay_ended");
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_NEAR(ended[0]["t"].get<double>(), 63.1, 1.0 / 60 + 1e-9);  // a tap is a press and its release
    EXPECT_LT(ended[0]["shown"], run.Events("goal_replay_started")[0]["frames"]);
    const auto scenes = run.Events("scene_loaded");
    ASSERT_EQ(scenes.size(), 2u) << "only the next button leads on";
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 69.0, 0.1);
}

// A minute of standing still: the bot scores and scores, and there is no
// goal of the player's to watch again.
TEST_F(WatchTheGoalAgain, NotOfferedWithoutAGoalOfThePlayers)
{
    const Played run = Play("--scene ClassicLevel --seconds 65 --input " +
                            Write("still.json", R"({ "events": [ { "t": 0.5, "type": "down", "x": 270, "y": 480 },
                                                                  { "t": 0.6, "type": "up", "x": 270, "y": 480 } ] })"));
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.Events("score").empty());
    ASSERT_EQ(run.Events("panel_opened").back()["name"], "ClassicLose");
    EXPECT_FALSE(Offers(run, "ClassicLose")) << run.report["screen"].dump();
}

// After a shoot-out the result panel has the button too, once the player scored.
TEST_F(WatchTheGoalAgain, TheShootOutPanelOffersItAfterAGoal)
{
    const Played whole = Play("--scene ShootOutLevel --autoplay --seed 3 --seconds 90");
    ASSERT_EQ(whole.status, 0) << whole.output;
    const auto panels = whole.FirstScene().Events("panel_opened");
    ASSERT_FALSE(panels.empty());
    const auto& result = panels.back();
    ASSERT_TRUE(result["name"] == "ClassicWin" || result["name"] == "ClassicLose") << result.dump();
    const auto scores = whole.FirstScene().Events("score");
    ASSERT_FALSE(scores.empty() || scores.back()["user"] == 0) << "no goal of the player's in the shoot-out";
    const Played atPanel =
        Play("--scene ShootOutLevel --autoplay --seed 3 --frames " + std::to_string(result["frame"].get<int>() + 1));
    EXPECT_TRUE(Offers(atPanel, result["name"].get<std::string>())) << atPanel.report["screen"].dump();
}

} // namespace
