#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;

namespace {

// A team choice over the joystick: a 200 x 40 dropdown whose bottom edge is
// at y = 500, so its rows of 40 hang below it: option 0 spans 460..500,
// option 1 420..460, option 2 380..420.
class DropdownChoice : public uitest::UiTest {
protected:
    void SetUp() override
    {
        LoadObjects(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Joystick", "components": [
                {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                {"type": "UiTouchProbe"}]},
            {"name": "Teams", "components": [
                {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
                 "_anchoredPosition": [100, 500], "_sizeDelta": [200, 40]},
                {"type": "CanvasGroup"},
                {"type": "Dropdown", "_value": 1, "_itemHeight": 40,
                 "_captionText": "Canvas/Teams/Caption", "_captionImage": "Canvas/Teams/Flag",
                 "_options": [{"text": "Wolves", "image": "flag_wolves"}, {"text": "Bears", "image": "flag_bears"},
                              {"text": "Hawks"}]}],
             "children": [
                {"name": "Caption", "components": [{"type": "Text", "_text": "?"}]},
                {"name": "Flag", "components": [{"type": "Image", "_raycastTarget": false}]}]}]}]})");
        dropdown = Find("Canvas/Teams").GetComponent<Dropdown>();
        caption = Find("Canvas/Teams/Caption").GetComponent<Text>();
        flag = Find("Canvas/Teams/Flag").GetComponent<Image>();
        joystick = Find("Canvas/Joystick").GetComponent<uitest::TouchProbe>();
        dropdown->OnValueChanged.Add([this](int value) { changes.push_back(value); });
    }

    static constexpr Vector2 kOnDropdown{200, 520};
    static Vector2 OnOption(int i) { return {200, 480.0f - 40.0f * static_cast<float>(i)}; }

    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    Image* flag = nullptr;
    uitest::TouchProbe* joystick = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownChoice, TheCaptionShowsTheChosenOption)
{
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->Content(), "Bears");
    EXPECT_EQ(flag->Sprite(), "flag_bears");
    ASSERT_EQ(dropdown->Options().size(), 3u);
    EXPECT_EQ(dropdown->Options()[2].text, "Hawks");
    EXPECT_EQ(dropdown->Options()[2].image, "");

    // Clearing picks option 0 quietly; new options refresh the caption.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->Content(), "");
    dropdown->AddOptions({{"Scene 0", ""}, {"Scene 1", ""}});
    EXPECT_EQ(caption->Content(), "Scene 0");
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownChoice, ChangingTheValueRaisesTheEventOnceWithTheIndex)
{
    struct Step {
        int set;
        int value;
        std::vector<int> changes;
    };
    const Step steps[] = {
        {2, 2, {2}},         // a new value
        {2, 2, {2}},         // the same value again: no event
        {99, 2, {2}},        // past the end: clamped to the last, already chosen
        {-5, 0, {2, 0}},     // before the start: clamped to the first
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        dropdown->SetValue(s.set);
        EXPECT_EQ(dropdown->Value(), s.value);
        EXPECT_EQ(changes, s.changes);
    }
    EXPECT_EQ(caption->Content(), "Wolves");
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->Content(), "Bears");
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(DropdownChoice, ATapOpensTheListAndATapOnAnOptionChoosesIt)
{
    EXPECT_EQ(dropdown->OptionRect(2).min, Vector2(100, 380));
    Tap(kOnDropdown);
    ASSERT_TRUE(dropdown->Expanded());
    Tap(OnOption(2));
    EXPECT_FALSE(dropdown->Expanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(caption->Content(), "Hawks");

    // An open list takes every tap: one outside closes it and reaches nothing below.
    Tap(kOnDropdown);
    Tap({500, 900});
    EXPECT_FALSE(dropdown->Expanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_TRUE(joystick->heard.empty());

    // A press that slides from one option to another chooses neither.
    Tap(kOnDropdown);
    Down(OnOption(0));
    Move(OnOption(1));
    Up(OnOption(1));
    EXPECT_FALSE(dropdown->Expanded());
    EXPECT_EQ(changes.size(), 1u);
}

// An open list that is hidden or destroyed takes no more downs: the next reaches the joystick.
TEST_F(DropdownChoice, AListThatGoesAwayOpenTakesNoMoreTaps)
{
    Tap(kOnDropdown);
    ASSERT_EQ(Dropdown::Open(), (std::vector<Dropdown*>{dropdown}));
    Find("Canvas/Teams").SetActive(false);
    EXPECT_TRUE(Dropdown::Open().empty());
    Tap({500, 900});
    EXPECT_EQ(joystick->heard.size(), 2u);

    Find("Canvas/Teams").SetActive(true);
    Tap(kOnDropdown);
    ASSERT_TRUE(dropdown->Expanded());
    scene.Destroy(Find("Canvas/Teams"));
    engine.Frame();
    EXPECT_TRUE(Dropdown::Open().empty());
    Tap({500, 900});
    EXPECT_EQ(joystick->heard.size(), 4u);
}

TEST_F(DropdownChoice, ADropdownThatCannotBePressedStaysShut)
{
    Find("Canvas/Teams").GetComponent<CanvasGroup>()->SetInteractable(false);
    Tap(kOnDropdown);
    EXPECT_FALSE(dropdown->Expanded());
    EXPECT_TRUE(joystick->heard.empty());

    // Hiding an open dropdown closes its list.
    Find("Canvas/Teams").GetComponent<CanvasGroup>()->SetInteractable(true);
    Tap(kOnDropdown);
    Find("Canvas/Teams").SetActive(false);
    Find("Canvas/Teams").SetActive(true);
    EXPECT_FALSE(dropdown->Expanded());
}

TEST_F(DropdownChoice, TheListOpensUpwardWhenThereIsNoRoomBelow)
{
    auto* rect = Find("Canvas/Teams").GetComponent<RectTransform>();
    rect->SetAnchoredPosition({100, 60});  // the list needs 120 below, there are 60
    EXPECT_EQ(dropdown->OptionRect(0).min, Vector2(100, 180));
    EXPECT_EQ(dropdown->OptionRect(2).min, Vector2(100, 100));
    Tap({200, 80});
    Tap({200, 190});
    EXPECT_EQ(dropdown->Value(), 0);
}

} // namespace
