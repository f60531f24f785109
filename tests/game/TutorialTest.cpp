#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "control/BotPlayerControl.h"
#include "control/Joystick.h"
#include "game/Game.h"
#include "game/KeySave.h"
#include "game/Tutorial.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"
#include "rink/Player.h"
#include "support/GameAssets.h"

using platform::PointerEvent;
using platform::Vector2;

namespace {

// The classic level with the hint overlay added as the first level has it:
// the drag hint shown and the target hint hidden by the scene, the bot kept
// still. The stored level is set before the overlay is created.
class TutorialTest : public ::testing::Test {
protected:
    void Start(int storedLevel)
    {
        engine.Store().SetInt(KeySave::level, storedLevel);
        engine.Scenes().LoadNow("ClassicLevel");
        BotPlayerControl::Instance()->SetEnabled(false);
        // Counted with the level loaded but the overlay not yet built, so the listeners the level
        // itself added are already in these numbers.
        downs = Joystick::OnDown.Count();
        ups = Joystick::OnDirectionUp.Count();
        finishes = Game::OnMatchFinish.Count();
        const nlohmann::json overlay = {{"objects", nlohmann::json::array({
            {{"name", "Hints"},
             {"components", {{{"type", "Canvas"}, {"_sortOrder", 3}}}},
             {"children", {{{"name", "DragHint"}, {"components", nlohmann::json::array()}},
                           {{"name", "TargetHint"}, {"active", false}, {"components", nlohmann::json::array()}}}}},
            {{"name", "Tutorial"},
             {"components", {{{"type", "Tutorial"}, {"_dragPanel", "Hints/DragHint"},
                              {"_targetPanel", "Hints/TargetHint"}}}}}})}};
        platform::SceneLoader loader(engine.Scenes());
        for (platform::SceneObject* root : loader.BuildScene(engine.ActiveScene(), overlay, "overlay.json"))
            engine.ActiveScene().Create(*root);
        drag = engine.ActiveScene().Find("Hints/DragHint");
        target = engine.ActiveScene().Find("Hints/TargetHint");
        tutorial = engine.ActiveScene().Find("Tutorial");
        engine.Frame();
    }
    void Pointer(PointerEvent::Type type, Vector2 at)
    {
        engine.Input().Queue({type, at});
        engine.Frame();
    }
    // 'D' the drag hint, 'T' the target hint, '-' neither, 'B' both.
    char Hint() const
    {
        return drag->ActiveSelf() ? (target->ActiveSelf() ? 'B' : 'D') : (target->ActiveSelf() ? 'T' : '-');
    }
    // Looks for the component on an object that stays, so the overlay counts as gone once its
    // component is removed.
    bool Gone() const { return tutorial->GetComponent<Tutorial>() == nullptr; }
    // One raised count is enough for true, so a false answer means that none of the three events
    // has more listeners than before the overlay.
    bool Subscribed() const
    {
        return Joystick::OnDown.Count() > downs || Joystick::OnDirectionUp.Count() > ups ||
               Game::OnMatchFinish.Count() > finishes;
    }
    // Squared, so the 2.0 it is compared with stands for a speed of about 1.41.
    float UserSpeedSquared() const
    {
        const platform::Vector3 v = Player::User()->Rigidbody()->Velocity();
        return glm::dot(v, v);
    }

    platform::Engine engine{GameAssets()};
    platform::SceneObject* drag = nullptr;
    platform::SceneObject* target = nullptr;
    platform::SceneObject* tutorial = nullptr;
    std::size_t downs = 0, ups = 0, finishes = 0;
};

TEST_F(TutorialTest, ATapBringsTheDragHintBackAtOnce)
{
    Start(0);
    EXPECT_TRUE(Tutorial::Active());
    EXPECT_EQ(Hint(), 'D');
    // The second round shows that a tap leaves the overlay ready to answer the next one in the
    // same way.
    for (int tap = 0; tap < 2; ++tap) {
        Pointer(PointerEvent::Type::Down, {270, 480});
        EXPECT_EQ(Hint(), 'T');
        Pointer(PointerEvent::Type::Up, {270, 480});
        EXPECT_EQ(Hint(), 'D');
    }
}

TEST_F(TutorialTest, AHeldFingerNeverBringsTheDragHintBack)
{
    Start(0);
    Pointer(PointerEvent::Type::Down, {270, 480});
    for (int frame = 0; frame < 600; ++frame) {
        engine.Frame();
        ASSERT_EQ(Hint(), 'T') << "after " << frame << " frames";
    }
    // A slow player is what lets the hint return after a shot, so this rules out movement as the
    // reason it stayed away.
    EXPECT_LT(UserSpeedSquared(), 2.0f) << "the player stood still all along";
}

TEST_F(TutorialTest, AfterAShotTheDragHintWaitsForTwoStillSecondsOfGameTime)
{
    Start(0);
    Pointer(PointerEvent::Type::Down, {270, 480});
    // The pull is 150 in y, from 480 to 630, which makes the lift a shot and not a tap.
    Pointer(PointerEvent::Type::Move, {270, 630});
    Pointer(PointerEvent::Type::Up, {270, 630});
    EXPECT_EQ(Hint(), '-');
    const double released = engine.Clock().GameTime();
    double stillTime = 0.0;
    // Ends on the frame that changes the hint, or after 3000 frames if none does. Only frames that
    // leave the player at or below the speed limit add to stillTime, so the slide after the shot
    // counts toward GameTime but not toward the two seconds.
    for (int frame = 0; frame < 3000 && Hint() == '-'; ++frame) {
        engine.Frame();
        if (UserSpeedSquared() <= 2.0f)
            stillTime += engine.Clock().FrameTime();
    }
    ASSERT_EQ(Hint(), 'D');
    EXPECT_GE(engine.Clock().GameTime() - released, 2.0);
    // Counted in physics steps, so within a frame of two seconds.
    EXPECT_NEAR(stillTime, 2.0, 0.05);
}

TEST_F(TutorialTest, PastTheFirstLevelTheOverlayRemovesItselfAndListensToNothing)
{
    Start(3);
    EXPECT_FALSE(Tutorial::Active());
    EXPECT_FALSE(Subscribed());
    EXPECT_TRUE(Gone());
    Pointer(PointerEvent::Type::Down, {270, 480});
    Pointer(PointerEvent::Type::Up, {270, 480});
    EXPECT_EQ(Hint(), 'D') << "the hints keep the scene's state";
}

// The finger is still down, without a pull, when the clock runs out: the
// joystick goes right after the overlay, and its lift must not bring the
// drag hint back.
TEST_F(TutorialTest, TheMatchsEndTakesBothHintsAndTheOverlay)
{
    Start(0);
    Pointer(PointerEvent::Type::Down, {270, 480});
    Pointer(PointerEvent::Type::Up, {270, 480});
    // Without this, the later check for no listeners would also pass for an overlay that had never
    // listened.
    ASSERT_TRUE(Subscribed());
    Pointer(PointerEvent::Type::Down, {270, 480});
    ASSERT_EQ(Hint(), 'T');
    engine.Journal().SetKeep(platform::Keep::Everything);
    const auto finished = [&] {
        for (const auto& entry : engine.Journal().Entries())
            if (entry.type == "match_finished")
                return true;
        return false;
    };
    // The entry is looked for before each frame, so the loop stops right after the frame that
    // wrote it and the checks below see that frame's state.
    for (int frame = 0; frame < 4000 && !finished(); ++frame)
        engine.Frame();
    ASSERT_TRUE(finished());
    EXPECT_EQ(Hint(), '-');
    EXPECT_FALSE(Subscribed());
    // The listeners have to be gone already, while the component's removal is looked for after one
    // more frame.
    engine.Frame();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Hint(), '-');
}

} // namespace
