#include <string>
#include <gtest/gtest.h>
#include "game/KeySave.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClickTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawOrder.h"
#include "platform/store/PreferenceStore.h"
#include "support/ClassWideState.h"
#include "support/GameAssets.h"
#include "tournament/TournamentSamples.h"

using namespace platform;

namespace {

struct Phone {
    const char* name;
    int width, height;
    SafeAreaInsets insets;
};

// The game's own screens on a screen with a notch and a home bar: whatever
// shows, every button, every caption and every badge or card lies inside the
// safe area (and so on the screen).
class ScreensSafeArea : public ::testing::TestWithParam<Phone> {
protected:
    ScreensSafeArea()
    {
        ResetClassWideState();
        engine.Input().SetScreenSize(GetParam().width, GetParam().height);
        engine.Input().SetSafeArea(GetParam().insets);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame();
    }
    void Tap(Vector2 at)
    {
        engine.Input().Queue({PointerEvent::Type::Down, at});
        engine.Input().Queue({PointerEvent::Type::Up, at});
        Frames(30);
    }
    void Click(const std::string& button)
    {
        std::string why;
        const auto centre = ClickTarget(engine.ActiveScene(), button, why);
        ASSERT_TRUE(centre) << why;
        Tap(*centre);
    }

    bool Shown(const std::string& panel) { return engine.ActiveScene().Find("Screens/Canvas/" + panel)->ActiveSelf(); }

    // Buttons, captions, and the elements of a fixed size (badges, cards,
    // boards, sheets) that show; stretched bands and backdrops may run to the
    // screen's edges, and a sheet past the bottom one.
    void ExpectAllInside(const std::string& moment)
    {
        SCOPED_TRACE(moment);
        const Phone& phone = GetParam();
        const SafeAreaInsets& in = phone.insets;
        const Rect safe{{in.left, in.bottom},
                        {static_cast<float>(phone.width) - in.left - in.right,
                         static_cast<float>(phone.height) - in.top - in.bottom}};
        int checked = 0;
        for (SceneObject* o : UIDrawOrder(engine.ActiveScene())) {
            if (o->Tag() == "Debug" || CanvasGroup::AlphaOf(*o) < 0.01f)
                continue;
            const auto* rect = o->GetComponent<RectTransform>();
            const auto* text = o->GetComponent<Text>();
            const bool fixedSize = rect && rect->AnchorMin() == rect->AnchorMax() && o->GetComponent<Image>();
            if (!o->GetComponent<Button>() && !(text && !text->Content().empty()) && !fixedSize)
                continue;
            ++checked;
            const Rect r = RectTransform::ScreenRectOf(*o);
            const float slack = 0.5f;
            // A sheet rising from below the screen covers the home bar too.
            const bool sheet = fixedSize && r.min.y < 0.0f;
            EXPECT_TRUE(r.min.x >= safe.min.x - slack && (sheet || r.min.y >= safe.min.y - slack) &&
                        r.Max().x <= safe.Max().x + slack && r.Max().y <= safe.Max().y + slack)
                << o->Path() << " at " << r.min.x << ", " << r.min.y << " to " << r.Max().x << ", " << r.Max().y
                << " outside the safe area " << safe.min.x << ", " << safe.min.y << " to " << safe.Max().x << ", "
                << safe.Max().y;
        }
        EXPECT_GT(checked, 3) << "the screen shows next to nothing";
    }

    Engine engine{GameAssets()};
};

TEST_P(ScreensSafeArea, MenusMatchAndPanelsKeepClearOfTheNotchAndTheHomeBar)
{
    KeySave::SetInt(KeySave::level, 1);
    KeySave::SetCoins(120);
    engine.Scenes().LoadNow("ClassicLevel");
    Frames(30);
    ExpectAllInside("the level's menu");

    Click("TournamentButton");
    ASSERT_TRUE(Shown("BuyPanel"));
    ExpectAllInside("the tournament's buy panel");
    Click("BuyButton");
    ASSERT_TRUE(Shown("BuyPanel/Card/Confirm"));
    ExpectAllInside("the question before paying");
    Click("CancelButton");
    Click("CloseButton");

    const Vector2 middle{GetParam().width * 0.5f, GetParam().height * 0.5f};
    Tap(middle);
    ASSERT_TRUE(Shown("GamePanel"));
    ExpectAllInside("the match, its score board and coins");

    Frames(60 * 62);
    ASSERT_TRUE(Shown("ClassicWin") || Shown("ClassicLose"));
    ExpectAllInside("the result panel");
}

TEST_P(ScreensSafeArea, TheTutorialsHintKeepsClear)
{
    KeySave::SetInt(KeySave::level, 0);
    engine.Scenes().LoadNow("TutorialLevel");
    Frames(200);
    ASSERT_TRUE(Shown("DragHint")) << "no hint to look at";
    ExpectAllInside("the drag hint");
}

// However wide the screen, the buy sheet stays as wide as on a phone, and its
// close button sits at the corner of what it holds, not across the screen.
TEST_P(ScreensSafeArea, TheBuySheetKeepsAPhonesWidthWithItsCloseButtonBesideItsContent)
{
    KeySave::SetInt(KeySave::level, 1);
    engine.Scenes().LoadNow("ClassicLevel");
    Frames(30);
    Click("TournamentButton");
    ASSERT_TRUE(Shown("BuyPanel"));
    const SceneObject& card = *engine.ActiveScene().Find("Screens/Canvas/BuyPanel/Card");
    const float unit = RectTransform::PixelsPerUnitOf(card).x;
    const Rect sheet = RectTransform::ScreenRectOf(card);
    EXPECT_LE(sheet.size.x / unit, 540.0f) << "the sheet is " << sheet.size.x / unit << " units wide";
    const Rect close = RectTransform::ScreenRectOf(*engine.ActiveScene().Find("Screens/Canvas/BuyPanel/Card/CloseButton"));
    const Rect teams =
        RectTransform::ScreenRectOf(*engine.ActiveScene().Find("Screens/Canvas/BuyPanel/Card/TeamChoice/Teams"));
    EXPECT_LT((close.min.x - teams.Max().x) / unit, 80.0f) << "the close button is far from the team list";
}

// The tournament's menu stands on its own backdrop over the whole screen, so
// nothing of the rink or its players shows around the table, and the next
// match sits right above the group table, with no gap between them.
TEST_P(ScreensSafeArea, TheGroupTableStandsOnItsOwnBackdropUnderTheNextMatch)
{
    KeySave::SetInt(KeySave::level, 4);
    engine.Store().SetInt(KeySave::tournamentTeamId, 5);
    engine.Store().SetString(KeySave::tournament, TournamentSamples::NewLeague0().ToJson());
    engine.Scenes().LoadNow("ClassicLevel");
    Frames(30);
    Click("TournamentButton");
    ASSERT_TRUE(Shown("TournamentMenu")) << "in " << engine.Scenes().ActiveName();
    ExpectAllInside("the tournament's menu");
    const SceneObject& menu = *engine.ActiveScene().Find("Screens/Canvas/TournamentMenu");
    const auto* backdrop = menu.GetComponent<Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_GE(backdrop->Color().a * CanvasGroup::AlphaOf(menu), 0.99f);
    const Rect whole = RectTransform::ScreenRectOf(menu);
    EXPECT_EQ(whole.min, Vector2(0, 0));
    EXPECT_EQ(whole.size, Vector2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)));
    const Rect next = RectTransform::ScreenRectOf(*engine.ActiveScene().Find("Screens/Canvas/TournamentMenu/Board/NextMatch"));
    const Rect table = RectTransform::ScreenRectOf(*engine.ActiveScene().Find("Screens/Canvas/TournamentMenu/Board/Table"));
    const float unit = RectTransform::PixelsPerUnitOf(menu).y;
    EXPECT_GE(next.min.y, table.Max().y) << "the next match lies over the table";
    EXPECT_LT((next.min.y - table.Max().y) / unit, 16.0f) << "a gap between the next match and the table";
}

// A phone with a notch and a home bar, a tablet with a status bar and a home
// bar (the reference layout fits inside it, not just its width), and a phone
// on its side with the notch on the left.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensSafeArea,
                         ::testing::Values(Phone{"Phone1080x2340", 1080, 2340, {132, 0, 96, 0}},
                                           Phone{"Tablet1536x2048", 1536, 2048, {48, 0, 40, 0}},
                                           Phone{"Landscape2340x1080", 2340, 1080, {0, 0, 63, 132}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
