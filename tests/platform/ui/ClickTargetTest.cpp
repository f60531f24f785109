#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClickTarget.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;

namespace {

class ClickTargets : public uitest::UiTest {
protected:
    void SetUp() override
    {
        // The first Next is itself active but sits under an inactive parent; Buried has an enabled
        // outer canvas but a disabled one in between.
        LoadObjects(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas", "_scaleFactor": 2}], "children": [
                {"name": "Hidden", "active": false, "children": [
                    {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]},
                {"name": "Shown", "components": [{"type": "CanvasGroup"}], "children": [
                    {"name": "Next", "components": [
                        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0],
                         "_anchoredPosition": [50, 100], "_sizeDelta": [40, 20]},
                        {"type": "Button"}]}]},
                {"name": "Sleeping", "active": false, "components": [{"type": "Button"}]},
                {"name": "Label", "components": [{"type": "RectTransform"}]},
                {"name": "Off", "components": [{"type": "Button", "enabled": false}]},
                {"name": "Inner", "components": [{"type": "Canvas", "enabled": false}], "children": [
                    {"name": "Buried", "components": [{"type": "Button"}]}]}]},
            {"name": "World", "components": [{"type": "Button"}]}]})");
    }
    // Each call reports through the shared why, so read it before the next call.
    std::optional<Vector2> Target(const std::string& name) { return ClickTarget(scene, name, why); }
    std::string why;
};

TEST_F(ClickTargets, NameTheCentreOfTheFirstActiveButtonOrSayWhatIsMissing)
{
    // Two objects are named Next; the first is inactive, so the second counts.
    const auto centre = Target("Next");
    ASSERT_TRUE(centre) << why;
    // The anchored position (50, 100) times the scale gives (100, 200).
    EXPECT_EQ(*centre, Vector2(100, 200));  // canvas scale 2
    EXPECT_EQ(why, "");

    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"Play", "no object named \"Play\" in scene \"\""},
        {"Sleeping", "object \"Canvas/Sleeping\" is inactive"},
        {"Label", "object \"Canvas/Label\" has no Button"},
        {"Off", "the Button of object \"Canvas/Off\" is disabled"},
        {"Buried", "object \"Canvas/Inner/Buried\" is on a disabled canvas"},
        {"World", "object \"World\" is on no canvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Target(c.name));
        // The reasons give the full path, except for Play, where no object was found to have one.
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(ClickTargets, AButtonThatCannotBePressedIsStillATargetButIgnoresTheClick)
{
    int clicks = 0;
    Find("Canvas/Shown/Next").GetComponent<Button>()->OnClick.Add([&] { ++clicks; });
    Find("Canvas/Shown").GetComponent<CanvasGroup>()->SetInteractable(false);
    // The first pass clicks while the group is not interactable and counts 0; the end of that pass
    // switches it on, so the second counts 1. The expected count therefore equals pass.
    for (int pass = 0; pass < 2; ++pass) {
        const auto centre = Target("Next");
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(centre) << why;
        engine.Input().Queue({PointerEvent::Type::Down, *centre});
        engine.Input().Queue({PointerEvent::Type::Up, *centre});
        engine.Frame();
        EXPECT_EQ(clicks, pass);
        Find("Canvas/Shown").GetComponent<CanvasGroup>()->SetInteractable(true);
    }
}

} // namespace
