#include <gtest/gtest.h>

#include <string>
#include "game/BullitMatch.h"
#include "game/Game.h"
#include "game/KeySave.h"
#include "game/Match.h"
#include "game/MotionSetting.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClickTarget.h"
#include "platform/ui/Text.h"
#include "rink/Gates.h"
#include "rink/OwnerUnit.h"
#include "rink/Puck.h"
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
    // Taken before the goal, to compare with the same point while the view is shaking.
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

// The player's goal gets the whole celebration; the bot's, scored by the
// bot's last touch, a smaller one of its own and none of the player's.
TEST_F(GoalMoment, TheBotsGoalGetsASmallerAnswerThanThePlayers)
{
    platform::SceneObject& full = Find("Rink/Goal/Gates/GoalEffects");
    platform::SceneObject& small = Find("Rink/Goal/Gates/BotGoalEffects");
    for (const char* scorer : {"BotPlayer", "UserPlayer"}) {
        SCOPED_TRACE(scorer);
        Seconds(2.5);  // the last goal's moment is over
        ASSERT_FALSE(full.ActiveSelf());
        ASSERT_FALSE(small.ActiveSelf());
        platform::SceneObject& player = Find(scorer);
        Puck::Instance()->OwnByUnit(*player.GetComponent<OwnerUnit>(), player.Transform());
        Gates::Instance()->OnPuckTrigger(*Puck::Instance());
        Frames(1);
        const bool bot = std::string(scorer) == "BotPlayer";
        EXPECT_EQ(full.ActiveSelf(), !bot);
        EXPECT_EQ(small.ActiveSelf(), bot);
        EXPECT_EQ(Face().Content(), bot ? "THEY SCORE!" : "GOAL!");
    }
}

// In slow motion (the goal look) the word and the punch run on real time all the same.
TEST_F(GoalMoment, TheResponseRunsOnRealTimeInSlowMotion)
{
    engine.Clock().SetTimeScale(0.1f);
    Game::Instance()->ActiveMatch()->AddUserScore();
    // 84 frames are 1.4 real seconds but only 0.14 at this time scale, so a response running on
    // scaled time would still be showing here.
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
        // Gives the previous turn's word time to go. Without it the check below would stop the
        // test, and a goal's turn could not show that it brings up no word.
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

// Less motion, asked for by the player (saved) or, until the player has
// chosen, by the system: no shake and no flash at a goal; the word and the
// digit still tell what happened.
TEST_F(GoalMoment, ShakesAndFlashesFollowTheWishForLessMotion)
{
    const struct {
        int stored;  // -1: never chosen
        bool system, reduced;
    } cases[] = {{-1, false, false}, {-1, true, true}, {1, false, true}, {0, true, false}, {1, true, true}};
    platform::SceneObject& effects = Find("Rink/Goal/Gates/GoalEffects");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", system " << c.system);
        if (c.stored < 0)
            engine.Store().DeleteKey(KeySave::reducedMotion);
        else
            MotionSetting::SetReduced(c.stored != 0);
        MotionSetting::SetSystemReduced(c.system);
        EXPECT_EQ(MotionSetting::Reduced(), c.reduced);
        Seconds(2.5);  // the last goal's moment is over
        // The user's shot in the gates: its effects and its point.
        platform::SceneObject& user = Find("UserPlayer");
        Puck::Instance()->OwnByUnit(*user.GetComponent<OwnerUnit>(), user.Transform());
        Gates::Instance()->OnPuckTrigger(*Puck::Instance());
        Frames(1);
        EXPECT_EQ(glm::length(Camera().ShakeOffset()) > 0.01f, !c.reduced);
        EXPECT_TRUE(Word().ActiveSelf());
        EXPECT_TRUE(effects.ActiveSelf()) << "the gates show their effects";
        EXPECT_EQ(Find("Rink/Goal/Gates/GoalEffects/Flash").ActiveInHierarchy(), !c.reduced);
    }
    MotionSetting::SetSystemReduced(false);
}

// The tutorial's win card opens 0.2 s after its goal, as ever, but shows
// only once "GOAL!" has gone: at no frame do the word and the card both show,
// and the card's buttons take a press only once it is there.
TEST(GoalMomentCard, TheResultCardWaitsForTheWordAndNeverShowsUnderIt)
{
    ResetClassWideState();
    platform::Engine engine{GameAssets()};
    KeySave::SetInt(KeySave::level, 0);
    engine.Scenes().LoadNow("TutorialLevel");
    for (int i = 0; i < 3; ++i)
        engine.Frame();
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270.0f, 480.0f}});
    engine.Input().Queue({platform::PointerEvent::Type::Up, {270.0f, 480.0f}});
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    platform::Scene& scene = engine.ActiveScene();
    platform::SceneObject& word = *scene.Find("Screens/Canvas/GoalWord/Word");
    platform::SceneObject& panel = *scene.Find("Screens/Canvas/ClassicWin");
    const platform::SceneObject& card = *scene.Find("Screens/Canvas/ClassicWin/Card");
    const platform::Button& next = *scene.Find("Screens/Canvas/ClassicWin/Card/NextButton")->GetComponent<platform::Button>();

    // The puck's goal: the point, then the word that it went in, which ends the tutorial's match.
    Game::Instance()->ActiveMatch()->AddUserScore();
    Puck::Instance()->OnGates.Raise();
    const double goal = engine.Clock().UnscaledTime();
    double opened = -1, wordGone = -1, cardShown = -1;
    for (int i = 0; i < 180; ++i) {
        engine.Frame();
        const double t = engine.Clock().UnscaledTime() - goal;
        const bool wordShows = word.ActiveInHierarchy() && word.Transform().LocalScale().x > 0.01f;
        const bool cardShows = panel.ActiveInHierarchy() && platform::CanvasGroup::AlphaOf(card) > 0.01f;
        EXPECT_FALSE(wordShows && cardShows) << "both show " << t << " s after the goal";
        if (opened < 0 && panel.ActiveSelf())
            opened = t;
        if (wordGone < 0 && !wordShows)
            wordGone = t;
        if (cardShown < 0 && cardShows) {
            cardShown = t;
            EXPECT_FALSE(next.IsInteractable()) << "a press before the card is there";
        }
    }
    EXPECT_NEAR(opened, 0.2, 0.02) << "the panel opens when it always did";
    EXPECT_GT(wordGone, 0.9);
    EXPECT_GE(cardShown, wordGone);
    EXPECT_LT(cardShown, wordGone + 0.1) << "and comes as soon as the word has gone";
    EXPECT_TRUE(next.IsInteractable());
}

// The menu's switch saves the player's choice and says it, and a choice made
// beats the system's wish from then on.
TEST(GoalMomentCard, TheMenusMotionSwitchSavesAndShowsTheChoice)
{
    ResetClassWideState();
    platform::Engine engine{GameAssets()};
    KeySave::SetInt(KeySave::level, 1);
    MotionSetting::SetSystemReduced(true);
    engine.Scenes().LoadNow("ClassicLevel");
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    const auto& label = *engine.ActiveScene().Find("Screens/Canvas/ClassicMenu/MotionButton/Label")->GetComponent<platform::Text>();
    EXPECT_EQ(label.Content(), "LESS MOTION") << "the system's wish shows until the player chooses";
    for (const std::string expected : {"MOTION ON", "LESS MOTION", "MOTION ON"}) {
        std::string why;
        const auto centre = platform::ClickTarget(engine.ActiveScene(), "MotionButton", why);
        ASSERT_TRUE(centre) << why;
        engine.Input().Queue({platform::PointerEvent::Type::Down, *centre});
        engine.Input().Queue({platform::PointerEvent::Type::Up, *centre});
        engine.Frame();
        EXPECT_EQ(label.Content(), expected);
        EXPECT_EQ(engine.Store().GetInt(KeySave::reducedMotion, -1), expected == "LESS MOTION" ? 1 : 0);
    }
    MotionSetting::SetSystemReduced(true);
    EXPECT_FALSE(MotionSetting::Reduced()) << "the saved choice holds";
    MotionSetting::SetSystemReduced(false);
}

} // namespace
