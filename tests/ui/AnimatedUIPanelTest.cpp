/*
 * Drives a result panel through opening, closing and a delayed opening, frame by frame, and checks
 * when it is visible and when its button can be clicked. Showing the object and taking input are
 * separate steps: Open shows the panel and plays the clip, and input starts only when the clip's
 * event arrives. Closing runs the other way, with input off first and the object hidden by the
 * event at the clip's end. Opened reads the journal, so repeated openings can be told from ignored
 * ones. The last test loads broken panels and compares the error text.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/scene/LoadError.h"
#include "platform/services/Journal.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestKit.h"
#include "ui/AnimatedUIPanel.h"

using namespace platform;

namespace {

// A result panel as the scenes write one: hidden, closed to input, opening in
// 0.5 s and closing in 0.25 s of unscaled time, with a button in its middle.
const char* kPanel = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "ClassicWin", "active": false, "components": [
    {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
    {"type": "CanvasGroup", "_interactable": false},
    {"type": "AnimatedUIPanel"},
    {"type": "Animator", "_unscaledTime": true, "_states": [
      {"name": "Open", "fade": [[0, 0], [0.5, 1]],
       "events": [{"time": 0.5, "object": "Canvas/ClassicWin", "method": "OnAnimationOpen"}]},
      {"name": "Close", "fade": [[0, 1], [0.25, 0]],
       "events": [{"time": 0.25, "object": "Canvas/ClassicWin", "method": "OnAnimationClose"}]}]}],
   "children": [{"name": "Next", "components": [
     {"type": "RectTransform", "_sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]}]}]}]})";

class AnimatedUIPanelTest : public uitest::UiTest {
protected:
    AnimatedUIPanelTest()
    {
        Find("Canvas/ClassicWin/Next").GetComponent<Button>()->OnClick.Add([this] { ++clicks; });
    }
    // The members below come from the loaded objects.
    static const char* Loaded(AnimatedUIPanelTest& test)
    {
        // Set before the load, so that the journal already keeps every entry when the panel's
        // first opening is counted.
        test.engine.Journal().SetKeep(platform::Keep::Everything);
        test.LoadObjects(kPanel);
        return "Canvas/ClassicWin";
    }
    // Half a second of frames at 60 a second.
    void HalfASecond()
    {
        // 30 frames at 60 a second make 0.5 s, just the length of the Open clip, so its closing
        // event has fired by the end.
        for (int i = 0; i < 30; ++i)
            engine.Frame();
    }
    void TapNext() { Tap({270, 480}); }
    int Opened()
    {
        int count = 0;
        for (const auto& entry : engine.Journal().Entries())
            if (entry.type == "panel_opened") {
                EXPECT_EQ(entry.Fields(), (nlohmann::ordered_json{{"name", "ClassicWin"}}));
                ++count;
            }
        return count;
    }

    // Loaded runs inside this initialiser, after the base class has made the engine and before the
    // constructor body looks up the button. Members are initialised in the order of declaration,
    // so this one must stay ahead of the three references taken from it.
    SceneObject& object = Find(Loaded(*this));
    AnimatedUIPanel& panel = *object.GetComponent<AnimatedUIPanel>();
    CanvasGroup& group = *object.GetComponent<CanvasGroup>();
    Animator& animator = *object.GetComponent<Animator>();
    int clicks = 0;
};

TEST_F(AnimatedUIPanelTest, TakesInputOnlyOnceItsOpeningClipSaysSo)
{
    EXPECT_EQ(Opened(), 0);
    panel.Open();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(animator.CurrentState(), "Open");
    EXPECT_EQ(Opened(), 1);
    // The panel is visible here but its clip has barely begun, so the tap must not count.
    TapNext();
    EXPECT_EQ(clicks, 0);

    HalfASecond();
    EXPECT_TRUE(group.Interactable());
    TapNext();
    EXPECT_EQ(clicks, 1);
    // Opening an open panel opens nothing more.
    panel.Open();
    EXPECT_EQ(Opened(), 1);
}

TEST_F(AnimatedUIPanelTest, ClosingStopsInputAtOnceAndHidesAtTheClipsEnd)
{
    panel.Open();
    HalfASecond();
    // Slow motion does not slow the menus.
    engine.Clock().SetTimeScale(0.2f);
    panel.Close();
    // Checked with no frame in between: Close itself shuts off input, while the hiding waits for
    // the clip.
    EXPECT_FALSE(group.Interactable());
    EXPECT_EQ(animator.CurrentState(), "Close");
    TapNext();
    EXPECT_EQ(clicks, 0);
    // 0.25 s is 15 frames, the tap's down and up the first two of them.
    for (int i = 0; i < 12; ++i)
        engine.Frame();
    // The tap's 2 frames and these 12 make 14 of the 15, so the panel still shows; the next frame
    // reaches 0.25 s and hides it.
    EXPECT_TRUE(object.ActiveSelf());
    engine.Frame();
    EXPECT_FALSE(object.ActiveSelf());

    // Closing a hidden panel does nothing; shown again, it waits for its clip.
    panel.Close();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(animator.CurrentState(), "Close");
    panel.Open();
    // One opening at the start of the test and this one; the Close on the hidden panel added none.
    EXPECT_EQ(Opened(), 2);
    EXPECT_EQ(animator.CurrentState(), "Open");
    TapNext();
    EXPECT_EQ(clicks, 0);
    HalfASecond();
    TapNext();
    EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatedUIPanelTest, ADelayedOpenCountsRealTime)
{
    engine.Clock().SetTimeScale(0.1f);
    // The delay of 0.5 s is 30 real frames. Counted in scaled time it would take 300, so opening
    // by frame 31 proves that the time scale is ignored.
    panel.Open(0.5f);
    for (int i = 0; i < 29; ++i)
        engine.Frame();
    EXPECT_FALSE(object.ActiveSelf());
    // Two frames rather than one leave room for rounding in the summed frame times around the
    // 30th.
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(Opened(), 1);
}

TEST_F(AnimatedUIPanelTest, APanelNeedsItsAnimatorAndCanvasGroup)
{
    // Each scene lacks just one thing: this one has the Close state but no CanvasGroup, the next
    // has both components but only an Open state.
    const std::string noGroup = R"({"objects": [{"name": "Lose", "components": [
        {"type": "Animator", "_states": [{"name": "Close"}]}, {"type": "AnimatedUIPanel"}]}]})";
    const std::string noClose = R"({"objects": [{"name": "Lose", "components": [
        {"type": "CanvasGroup"}, {"type": "Animator", "_states": [{"name": "Open"}]}, {"type": "AnimatedUIPanel"}]}]})";
    for (const auto& [json, message] :
         {std::pair{noGroup, "Lose: AnimatedUIPanel needs an Animator and a CanvasGroup on its object"},
          std::pair{noClose, "Lose: AnimatedUIPanel: the Animator has no \"Close\" state"}}) {
        try {
            LoadObjects(json);
            // Reached only if the load did not throw; without it a broken panel that loads would
            // pass unnoticed.
            ADD_FAILURE() << "loaded: " << message;
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

} // namespace
