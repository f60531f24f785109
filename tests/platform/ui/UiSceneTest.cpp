#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClickTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;

namespace {

// Stands in for a screen controller: counts the clicks its button binds to.
class ClickProbe : public Component {
public:
    int plays = 0;
    void OnPlay_BtnClick() { ++plays; }
    static void Describe(TypeBuilder<ClickProbe>& t) { t.Method("OnPlay_BtnClick", &ClickProbe::OnPlay_BtnClick); }
};

// Behaves like an animated panel: opening makes it interactable, closing stops
// input at once and hides it when the clip says so.
class PanelProbe : public Component {
public:
    std::vector<std::string> calls;

    void OnAnimationOpen()
    {
        Note("open");
        GetComponent<CanvasGroup>()->SetInteractable(true);
    }
    void OnAnimationClose()
    {
        Note("close");
        Object().SetActive(false);
    }
    void Close()
    {
        GetComponent<CanvasGroup>()->SetInteractable(false);
        GetComponent<Animator>()->Play("Close");
    }

    static void Describe(TypeBuilder<PanelProbe>& t)
    {
        t.Method("OnAnimationOpen", &PanelProbe::OnAnimationOpen)
            .Method("OnAnimationClose", &PanelProbe::OnAnimationClose)
            .Method("Close", &PanelProbe::Close);
    }

private:
    void Note(const char* what) { calls.push_back(what + ("@" + std::to_string(Engine().Clock().FrameCount()))); }
};

HOCKEY_COMPONENT(ClickProbe, UiClickProbe);
HOCKEY_COMPONENT(PanelProbe, UiPanelProbe);

class UiScene : public ::testing::Test {
protected:
    UiScene()
    {
        engine.Input().SetScreenSize(1080, 1920);  // twice the reference resolution
        engine.Scenes().LoadNow("Menu");
    }
    static EngineSettings Assets()
    {
        EngineSettings settings;
        settings.assetsDir = HOCKEY_TEST_DATA "/ui";
        return settings;
    }
    // Presses and releases on the button's centre in the next frame, as the headless runner's "click" does.
    void Click(const std::string& button)
    {
        std::string why;
        const auto centre = ClickTarget(engine.ActiveScene(), button, why);
        ASSERT_TRUE(centre) << why;
        engine.Input().Queue({PointerEvent::Type::Down, *centre});
        engine.Input().Queue({PointerEvent::Type::Up, *centre});
        engine.Frame();
    }
    void RunUntilFrame(std::int64_t frame)
    {
        while (engine.Clock().FrameCount() < frame)
            engine.Frame();
    }
    template <typename T>
    T& Get(const std::string& path)
    {
        SceneObject* o = engine.ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<T>();
    }

    Engine engine{Assets()};
};

TEST_F(UiScene, WidgetsReadTheirFieldsFromTheFile)
{
    const Rect button = Get<RectTransform>("Canvas/Menu/PlayButton").ScreenRect();
    EXPECT_EQ(button.Center(), Vector2(540, 760));
    EXPECT_EQ(button.size, Vector2(400, 160));

    const auto& image = Get<Image>("Canvas/Menu/PlayButton");
    EXPECT_EQ(image.Sprite(), "button_play");
    EXPECT_EQ(image.Color(), Color(1, 0.8f, 0, 1));
    EXPECT_TRUE(image.RaycastTarget());

    const auto& label = Get<Text>("Canvas/Menu/PlayButton/Label");
    EXPECT_EQ(label.Content(), "PLAY");
    EXPECT_EQ(label.PixelFontSize(), 64.0f);
    EXPECT_EQ(label.Color(), Color(1, 1, 1, 1));
    EXPECT_EQ(label.Alignment(), TextAlignment::LowerRight);
}

TEST_F(UiScene, APanelOpensClicksThroughItsBindingsAndCloses)
{
    auto& menu = Get<PanelProbe>("Canvas/Menu");
    auto& group = Get<CanvasGroup>("Canvas/Menu");
    auto& animator = Get<Animator>("Canvas/Menu");
    auto& ui = Get<ClickProbe>("UI");
    auto& joystick = Get<uitest::TouchProbe>("Canvas/Joystick");

    // The opening state starts with the activation: transparent and closed to input.
    EXPECT_EQ(animator.CurrentState(), "Open");
    EXPECT_EQ(group.Alpha(), 0.0f);
    Click("PlayButton");
    EXPECT_EQ(ui.plays, 0);
    EXPECT_TRUE(joystick.heard.empty());

    // Its event at 0.5 s of unscaled time opens it, in frame 30 at 60 frames a second.
    RunUntilFrame(15);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    RunUntilFrame(29);
    EXPECT_TRUE(menu.calls.empty());
    engine.Frame();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"open@30"}));
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(animator.NormalizedTime(), 1.0f);

    // The button calls both bindings; the panel stops taking taps at once.
    Click("PlayButton");
    EXPECT_EQ(ui.plays, 1);
    EXPECT_EQ(animator.CurrentState(), "Close");
    Click("PlayButton");
    EXPECT_EQ(ui.plays, 1);

    // Close lasts 0.25 s from frame 31, so its end is frame 45.
    RunUntilFrame(44);
    EXPECT_TRUE(engine.ActiveScene().Find("Canvas/Menu")->ActiveSelf());
    engine.Frame();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"open@30", "close@45"}));
    EXPECT_FALSE(engine.ActiveScene().Find("Canvas/Menu")->ActiveSelf());
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(engine.ActiveScene().Find("Canvas/Menu")->Transform().LocalScale(), Vector3(0.5f, 0.5f, 1));

    std::string why;
    EXPECT_FALSE(ClickTarget(engine.ActiveScene(), "PlayButton", why));
    EXPECT_EQ(why, "object \"Canvas/Menu/PlayButton\" is inactive");
    EXPECT_TRUE(joystick.heard.empty());

    // Shown again, it plays its opening from the start.
    engine.ActiveScene().Find("Canvas/Menu")->SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Open");
    EXPECT_EQ(group.Alpha(), 0.0f);
}

} // namespace
