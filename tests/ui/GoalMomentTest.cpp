#include <gtest/gtest.h>

#include <string>
#include "game/BullitMatch.h"
#include "game/Game.h"
#include "game/Match.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/ClassWideState.h"
#include "support/Expect.h"
#include "support/GameAssets.h"

using platform::Vector3;

namespace {

// The classic level started with a tap: what a goal, and a shoot-out's
// miss, look like on the screen.
class GoalMoment : public ::testing::Test {
protected:
    GoalMoment()
    {
        ResetClassWideState();
        engine.Scenes().LoadNow("ClassicLevel");
        Frames(3);
        engine.Input().Queue({platform::PointerEvent::Type::Down, {270.0f, 480.0f}});
        engine.Input().Queue({platform::PointerEvent::Type::Up, {270.0f, 480.0f}});
        Frames(60);  // the camera in its play view
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    platform::SceneObject& Find(const std::string& path) { return *engine.ActiveScene().Find(path); }
    platform::SceneObject& Word() { return Find("Screens/Canvas/GoalWord/Word"); }
    const platform::Text& Face() { return *Find("Screens/Canvas/GoalWord/Word/Face").GetComponent<platform::Text>(); }
    float ScaleOf(const std::string& path) { return Find(path).Transform().LocalScale().x; }
    platform::Camera& Camera() { return *platform::Camera::Main(engine.ActiveScene()); }

    platform::Engine engine{GameAssets()};
};

TEST_F(GoalMoment, AGoalPopsItsWordPunchesItsDigitAndShakesTheView)
{
    const std::string user = "Screens/Canvas/GamePanel/MatchInfo/Classic/ScoreBoard/UserScore";
    const std::string bot = "Screens/Canvas/GamePanel/MatchInfo/Classic/ScoreBoard/BotScore";
    ASSERT_FALSE(Word().ActiveSelf());
    const Vector3 pointSeen = Camera().WorldToScreenPoint({0, 0, 0});
    Game::Instance()->ActiveMatch()->AddUserScore();
    Frames(1);
    EXPECT_TRUE(Word().ActiveSelf());
    EXPECT_EQ(Face().Content(), "GOAL!");
    EXPECT_GT(ScaleOf(user), 1.3f) << "the user's digit jumps";
    EXPECT_FLOAT_EQ(ScaleOf(bot), 1.0f) << "the other one stays";
    EXPECT_GT(glm::length(Camera().ShakeOffset()), 0.01f);
    ExpectNear(Camera().WorldToScreenPoint({0, 0, 0}), pointSeen, 1e-4f);  // only the picture shakes

    Seconds(0.6);
    EXPECT_FLOAT_EQ(ScaleOf(user), 1.0f) << "settled";
    EXPECT_EQ(glm::length(Camera().ShakeOffset()), 0.0f) << "the shake is over";
    EXPECT_TRUE(Word().ActiveSelf()) << "the word holds a moment longer";
    Seconds(0.6);
    EXPECT_FALSE(Word().ActiveSelf()) << "and goes";

    Game::Instance()->ActiveMatch()->AddBotScore();
    Frames(1);
    EXPECT_EQ(Face().Content(), "THEY SCORE!");
    EXPECT_GT(ScaleOf(bot), 1.3f);
    EXPECT_NE(Face().Color(), platform::Color(1.0f, 0.84f, 0.2f, 1.0f)) << "not the colour of a goal of ours";
}

// In slow motion (the goal look) the word and the punch run on real time all the same.
TEST_F(GoalMoment, TheResponseRunsOnRealTimeInSlowMotion)
{
    engine.Clock().SetTimeScale(0.1f);
    Game::Instance()->ActiveMatch()->AddUserScore();
    Seconds(1.4);
    EXPECT_FALSE(Word().ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf("Screens/Canvas/GamePanel/MatchInfo/Classic/ScoreBoard/UserScore"), 1.0f);
}

// A shoot-out's attacks that miss get words of their own; its goals come as points.
TEST_F(GoalMoment, AShootOutMissAndSaveEachHaveTheirWord)
{
    const struct {
        bool user, inGates;
        const char* shown;  // null: nothing new
    } turns[] = {{true, false, "MISSED!"}, {false, false, "SAVED!"}, {true, true, nullptr}, {false, true, nullptr}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(std::string(turn.user ? "user" : "bot") + (turn.inGates ? " goal" : " miss"));
        Seconds(1.5);
        ASSERT_FALSE(Word().ActiveSelf());
        (turn.user ? BullitMatch::OnUserTurnEnd : BullitMatch::OnBotTurnEnd).Raise(turn.inGates);
        Frames(1);
        EXPECT_EQ(Word().ActiveSelf(), turn.shown != nullptr);
        if (turn.shown) {
            EXPECT_EQ(Face().Content(), turn.shown);
        }
    }
}

} // namespace
