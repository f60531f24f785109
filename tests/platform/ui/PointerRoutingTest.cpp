#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;
using uitest::TouchProbe;
using Heard = std::vector<std::string>;

namespace {

// The play screen: a full-screen joystick with a button and a panel on top.
class PointerRouting : public uitest::UiTest {
protected:
    void SetUp() override
    {
        canvas = &MakeCanvas("Canvas");
        joystickObject = &FullScreen("Joystick", *canvas);
        joystick = &joystickObject->AddComponent<TouchProbe>();
        panel = &Box("Panel", *canvas, {100, 100}, {300, 300});
        group = &panel->AddComponent<CanvasGroup>();
        buttonObject = &Box("Button", *panel, {50, 50}, {100, 50});  // 150..250 x 150..200 on the screen
        button = &buttonObject->AddComponent<Button>();
        button->OnClick.Add([this] { ++clicks; });
        Live(*canvas);
    }

    static constexpr Vector2 kOnButton{200, 175};
    static constexpr Vector2 kOnPanelOnly{120, 120};
    static constexpr Vector2 kOnJoystickOnly{500, 900};

    SceneObject* canvas = nullptr;
    SceneObject* joystickObject = nullptr;
    TouchProbe* joystick = nullptr;
    SceneObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    SceneObject* buttonObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerRouting, AButtonAboveTheJoystickTakesItsPressesAndTheJoystickTheRest)
{
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(joystick->heard.empty());

    // The panel has no image: it catches nothing, so its empty area is the joystick's.
    Tap(kOnPanelOnly);
    Tap(kOnJoystickOnly);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(joystick->heard, (Heard{"down", "up", "down", "up"}));
    EXPECT_EQ(joystick->last.pressPosition, kOnJoystickOnly);
}

TEST_F(PointerRouting, TheTopmostElementIsTheOneDrawnLast)
{
    // Moving the joystick after the panel puts it on top of the button.
    joystickObject->Transform().SetParent(nullptr, false);
    joystickObject->Transform().SetParent(&canvas->Transform(), false);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(joystick->heard, (Heard{"down", "up"}));

    // A canvas with a higher sort order lies above, wherever it sits in the hierarchy.
    SceneObject& overlay = MakeCanvas("Overlay", -1);
    auto& overlayProbe = FullScreen("Catcher", overlay).AddComponent<TouchProbe>();
    Live(overlay);
    Tap(kOnButton);
    EXPECT_TRUE(overlayProbe.heard.empty());
    overlay.GetComponent<Canvas>()->SetSortOrder(1);
    Tap(kOnButton);
    EXPECT_EQ(overlayProbe.heard, (Heard{"down", "up"}));
    EXPECT_EQ(joystick->heard.size(), 4u);
}

TEST_F(PointerRouting, MovesAndTheUpGoToTheElementThatTookTheDown)
{
    // A drag that starts on the joystick and ends on the button stays the joystick's.
    Down(kOnJoystickOnly);
    Move(kOnButton);
    Up(kOnButton);
    EXPECT_EQ(joystick->heard, (Heard{"down", "move", "up"}));
    EXPECT_EQ(joystick->last.position, kOnButton);
    EXPECT_EQ(joystick->last.pressPosition, kOnJoystickOnly);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.Input().PressTarget(), nullptr);

    // A press on the button released elsewhere is no click, and the joystick hears nothing of it.
    Down(kOnButton);
    Move(kOnJoystickOnly);
    Up(kOnJoystickOnly);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(joystick->heard.size(), 3u);

    // Sliding off and back on before the release still clicks.
    Down(kOnButton);
    Move(kOnJoystickOnly);
    Up(kOnButton + Vector2(20, 0));
    EXPECT_EQ(clicks, 1);

    // Moves without a press go nowhere.
    Move(kOnJoystickOnly);
    EXPECT_EQ(joystick->heard.size(), 3u);
}

TEST_F(PointerRouting, NonInteractableButtonsSwallowTapsWithoutClicking)
{
    struct Case {
        const char* what;
        std::function<void()> disable;
        std::function<void()> restore;
    };
    const Case cases[] = {
        {"button not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); }},
        {"canvas group above not interactable", [&] { group->SetInteractable(false); },
         [&] { group->SetInteractable(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.disable();
        EXPECT_FALSE(button->IsInteractable());
        Tap(kOnButton);
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(joystick->heard.empty());

        // A press that starts before the panel turns interactable does not click on release...
        Down(kOnButton);
        c.restore();
        Up(kOnButton);
        EXPECT_EQ(clicks, 0);
        // ...and one cut short by the panel closing does not either.
        Down(kOnButton);
        c.disable();
        Up(kOnButton);
        EXPECT_EQ(clicks, 0);
        c.restore();
    }
    // A disabled group no longer counts.
    group->SetInteractable(false);
    group->SetEnabled(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, RaycastTargetsAndGroupsDecideWhatCatchesThePointer)
{
    // An image on the panel catches the pointer over all of the panel...
    auto& background = panel->AddComponent<Image>();
    Tap(kOnPanelOnly);
    EXPECT_TRUE(joystick->heard.empty());
    // ...unless its raycast flag is off.
    background.SetRaycastTarget(false);
    Tap(kOnPanelOnly);
    EXPECT_EQ(joystick->heard, (Heard{"down", "up"}));

    // A group that does not block raycasts lets the pointer through its button.
    group->SetBlocksRaycasts(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(joystick->heard.size(), 4u);
    group->SetBlocksRaycasts(true);

    // An icon on the button clicks the button.
    SceneObject& icon = Box("Icon", *buttonObject, {10, 10}, {20, 20});
    icon.AddComponent<Image>();
    Live(icon);
    Tap({170, 170});
    EXPECT_EQ(clicks, 1);

    // Hidden or disabled elements catch nothing.
    button->SetEnabled(false);
    Tap({230, 190});
    buttonObject->SetActive(false);
    button->SetEnabled(true);
    Tap({230, 190});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(joystick->heard.size(), 8u);

    // A disabled canvas takes nothing at all.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Tap(kOnJoystickOnly);
    EXPECT_EQ(joystick->heard.size(), 8u);
}

TEST_F(PointerRouting, AnElementHiddenDuringItsPressHearsNothingMore)
{
    Down(kOnJoystickOnly);
    joystickObject->SetActive(false);
    Move(kOnPanelOnly);
    Up(kOnPanelOnly);
    joystickObject->SetActive(true);
    EXPECT_EQ(joystick->heard, (Heard{"down"}));
    Tap(kOnJoystickOnly);
    EXPECT_EQ(joystick->heard, (Heard{"down", "down", "up"}));
}

TEST_F(PointerRouting, TheHandlerUnderThePointerIsReportedOnEveryEvent)
{
    Down(kOnJoystickOnly);
    EXPECT_EQ(joystick->last.handlerUnder, joystick);
    Move(kOnButton);
    EXPECT_EQ(joystick->last.handlerUnder, button);
    Up(kOnPanelOnly);
    EXPECT_EQ(joystick->last.handlerUnder, joystick);
}

} // namespace
