#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Confetti.h"

namespace {

// A screen with a button, the champions' card and confetti over both.
class ConfettiTest : public ::testing::Test {
protected:
    ConfettiTest()
    {
        const nlohmann::json screen = {{"objects", nlohmann::json::array({{
            {"name", "Canvas"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "Next"},
               {"components",
                {{{"type", "RectTransform"}, {"_anchorMin", {0.5, 0.5}}, {"_anchorMax", {0.5, 0.5}}, {"_sizeDelta", {540, 960}}},
                 {{"type", "Image"}},
                 {{"type", "Button"}}}}},
              {{"name", "Card"}, {"components", {{{"type", "RectTransform"}}}}},
              {{"name", "Confetti"},
               {"components",
                {{{"type", "RectTransform"}, {"_anchorMin", {0, 0}}, {"_anchorMax", {1, 1}}, {"_sizeDelta", {0, 0}}},
                 {{"type", "Confetti"}, {"_count", 40}, {"_shownWith", "Canvas/Card"}}}}}}}}})}};
        platform::SceneLoader loader(engine.Scenes());
        for (platform::SceneObject* root : loader.BuildScene(engine.ActiveScene(), screen, "screen.json"))
            engine.ActiveScene().Create(*root);
        // The pieces are not in the JSON, which gives only a count of 40; they are read as
        // children of Confetti after this first frame.
        engine.Frame();
        pieces = engine.ActiveScene().Find("Canvas/Confetti")->Transform().Children();
    }
    float Lowest() const
    {
        float lowest = 1e9f;
        for (const platform::Transform* p : pieces)
            lowest = std::min(lowest, platform::RectTransform::ScreenRectOf(p->Object()).Center().y);
        return lowest;
    }

    platform::Engine engine;
    // Plain pointers into the engine's scene, usable only while that scene stays loaded.
    std::vector<platform::Transform*> pieces;
};

TEST_F(ConfettiTest, PiecesRainDownOnRealTimeAndStartAgainFromTheTop)
{
    ASSERT_EQ(pieces.size(), 40u);
    engine.Clock().SetTimeScale(0.0f);  // a paused game still celebrates
    // Half a second of frames must bring the lowest centre down by more than 50 pixels, even
    // though scaled time stands still.
    const float start = Lowest();
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    EXPECT_LT(Lowest(), start - 50.0f) << "they fall";
    for (int i = 0; i < 60 * 10; ++i)
        engine.Frame();
    int onScreen = 0;
    for (const platform::Transform* p : pieces) {
        const float y = platform::RectTransform::ScreenRectOf(p->Object()).Center().y;
        onScreen += y > 0.0f && y < 960.0f;
    }
    // Pieces that fell once and stayed below would leave none between 0 and 960; more than 10 of
    // the 40 must still be there.
    EXPECT_GT(onScreen, 10) << "ten seconds later it still rains";
}

TEST_F(ConfettiTest, OnlyWhileItsCardIsShownAndNeverInTheWayOfATap)
{
    int clicks = 0;
    const auto counter = [&](platform::Button&) { ++clicks; };
    // The event is shared by all buttons and outlives the test, while the counter refers to a
    // local variable, hence the Clear before the test ends.
    platform::Button::OnAnyClick.Add(counter);
    for (int i = 0; i < 60; ++i)
        engine.Frame();
    int tapped = 0;
    for (const platform::Transform* p : pieces) {
        // Read afresh for each piece, since every tap runs a frame and the pieces move on
        // meanwhile.
        const platform::Vector2 at = platform::RectTransform::ScreenRectOf(p->Object()).Center();
        // The button is 540 by 960, so a centre within 1 pixel of its edge or beyond is left out
        // and not counted as tapped.
        if (at.x < 1.0f || at.y < 1.0f || at.x > 539.0f || at.y > 959.0f)
            continue;  // not over the button yet
        ++tapped;
        engine.Input().Queue({platform::PointerEvent::Type::Down, at});
        engine.Input().Queue({platform::PointerEvent::Type::Up, at});
        engine.Frame();
    }
    platform::Button::OnAnyClick.Clear();
    // Guards the comparison below, which would also hold with 0 clicks and 0 taps.
    EXPECT_GT(tapped, 5);
    EXPECT_EQ(clicks, tapped) << "every tap on a piece reaches the button below";

    engine.ActiveScene().Find("Canvas/Card")->SetActive(false);
    // The card is hidden from outside, so the confetti gets a frame to notice it before the pieces
    // are checked.
    engine.Frame();
    for (const platform::Transform* p : pieces)
        EXPECT_FALSE(p->Object().ActiveSelf());
}

} // namespace
