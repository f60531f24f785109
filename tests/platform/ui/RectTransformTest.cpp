#include <cmath>
#include <optional>
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;

namespace {

class RectLayout : public uitest::UiTest {};

// Anchors and pivot are fractions, position and size canvas units. The size is added to the span
// between the anchors: with equal anchors it is the element's own size, with stretched ones the
// difference from the parent, so -20 across a 540 wide parent leaves 520 at scale 1.
struct Placement {
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

// Sets all five values, so nothing of an earlier placement or of the defaults shows in the result.
// It takes objects with or without a RectTransform.
void Apply(SceneObject& o, const Placement& p)
{
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect)
        rect = &o.AddComponent<RectTransform>();
    rect->SetAnchorMin(p.anchorMin);
    rect->SetAnchorMax(p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetAnchoredPosition(p.position);
    rect->SetSizeDelta(p.size);
}

// The tolerance of a thousandth of a pixel absorbs float rounding in the scaling. The checks are
// non-fatal, so a wrong rectangle reports each value that is off.
void ExpectRect(const Rect& r, Vector2 min, Vector2 size)
{
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

TEST_F(RectLayout, AnchorsPivotAndCanvasScalePlaceTheElement)
{
    struct Case {
        const char* what;
        float scale;
        Placement element;
        Vector2 min, size;
    };
    // The pivot lands on the anchor point plus the scaled position, and the size spreads from
    // there. At scale 2 the centred 100 x 50 box covers 200 x 100 pixels, so its corner is (270 -
    // 100, 480 - 50) = (170, 430). With the pivot on the right edge and the anchor at mid-width,
    // an 80 wide element starts at 270 - 80 = 190.
    const Case cases[] = {
        {"centred box", 1, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {220, 455}, {100, 50}},
        {"centred box, canvas scale 2", 2, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {170, 430}, {200, 100}},
        {"offset from the centre scales too", 2, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {0, 0}}, {290, 440}, {0, 0}},
        {"full stretch", 1, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {0, 0}, {540, 960}},
        {"stretch with a margin of 10 x 20 units at scale 1.5", 1.5f, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}},
         {15, 30}, {510, 900}},
        {"bottom-left corner, pivot there", 2, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {20, 40}, {200, 100}},
        {"top-right corner, pivot there", 1, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}}, {430, 850}, {100, 100}},
        {"top strip hanging from its top edge", 1, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}}, {0, 860}, {540, 100}},
        {"pivot away from the anchor point", 1, {{.5f, 0}, {.5f, 0}, {1, 0}, {0, 0}, {80, 40}}, {190, 0}, {80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an engine of its own, so no canvas or scale carries over from the case
        // before.
        Engine local;
        Scene& s = local.ActiveScene();
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<Canvas>().SetScaleFactor(c.scale);
        SceneObject& element = s.CreateObject("Element", &canvas.Transform());
        Apply(element, c.element);
        s.Create(canvas);
        ExpectRect(element.GetComponent<RectTransform>()->ScreenRect(), c.min, c.size);
    }
}

TEST_F(RectLayout, ChildrenLayOutInTheirParentAndFollowItsScale)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = scene.CreateObject("Panel", &canvas.Transform());
    Apply(panel, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200}});
    SceneObject& corner = scene.CreateObject("Corner", &panel.Transform());
    Apply(corner, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
    // The filler stands between two laid-out objects to show that an object without a
    // RectTransform does not break the chain.
    SceneObject& filler = scene.CreateObject("Filler", &panel.Transform());  // no RectTransform
    SceneObject& inner = scene.CreateObject("Inner", &filler.Transform());
    Apply(inner, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
    Live(canvas);

    ExpectRect(RectTransform::ScreenRectOf(panel), {170, 380}, {200, 200});
    ExpectRect(RectTransform::ScreenRectOf(corner), {180, 390}, {50, 50});
    // The filler takes over its parent's rectangle unchanged.
    ExpectRect(RectTransform::ScreenRectOf(filler), {170, 380}, {200, 200});
    // Inner therefore hangs from the panel's top-right corner at (370, 580), and its 20 x 20 size
    // puts its lower corner at (350, 560).
    ExpectRect(RectTransform::ScreenRectOf(inner), {350, 560}, {20, 20});

    // Halving the panel's scale shrinks it about its pivot (the centre), and its
    // children's offsets and sizes with it.
    panel.Transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(RectTransform::ScreenRectOf(panel), {220, 430}, {100, 100});
    // The 10 unit offset becomes 5 pixels from the panel's new corner: 220 + 5 = 225 and 430 + 5 =
    // 435.
    ExpectRect(RectTransform::ScreenRectOf(corner), {225, 435}, {25, 25});
    EXPECT_EQ(RectTransform::PixelsPerUnitOf(corner), Vector2(0.5f, 0.5f));

    // The canvas itself fills the screen whatever its own placement says.
    Apply(canvas, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 10}});
    ExpectRect(RectTransform::ScreenRectOf(canvas), {0, 0}, {540, 960});
}

TEST_F(RectLayout, CanvasScalingWithTheScreenFollowsTheReferenceResolution)
{
    struct Case {
        int width, height;
        float match;
        float factor;
        bool fitInside = false;
    };
    // Match 0 takes the width ratio, match 1 the height ratio, and values between them blend
    // geometrically: 1080 x 960 gives ratios 2 and 1, so halfway is the square root of 2 rather
    // than 1.5. For 270 x 1920 the ratios 0.5 and 2 cancel out to 1. Fitting inside takes the
    // smaller ratio: 2048 x 1536 gives about 3.79 and 1.6, so 1.6.
    const Case cases[] = {
        {540, 960, 0, 1},       {1080, 1920, 0, 2},  {1080, 960, 0, 2},
        {1080, 960, 1, 1},      {1080, 960, 0.5f, std::sqrt(2.0f)},
        {270, 1920, 0.5f, 1},   {1080, 1920, 7, 2},  // out-of-range match is clamped
        // Fitting inside: the width on phones as tall as the reference or taller,
        // the height on a tablet and on a landscape screen; the match plays no part.
        {540, 960, 0, 1, true},
        {1080, 2340, 0, 2, true},
        {1440, 3200, 1, 1440.0f / 540, true},
        {1536, 2048, 0, 2048.0f / 960, true},
        {2048, 1536, 0, 1.6f, true},
        {1080, 960, 0, 1, true},
    };
    SceneObject& o = MakeCanvas("Canvas");
    auto* canvas = o.GetComponent<Canvas>();
    canvas->SetScaleFactor(3);
    Live(o);
    // A factor set by hand holds as long as scaling with the screen is off; from the next line on
    // it is computed from the screen.
    EXPECT_EQ(canvas->ScaleFactor(), 3.0f);
    canvas->SetScaleWithScreenSize(true);
    canvas->SetReferenceResolution({540, 960});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match) +
                     (c.fitInside ? " fitting inside" : ""));
        // One canvas serves all the cases, so screen size, match and fitting are set anew in each.
        // The factor is read straight after, with no frame in between.
        engine.Input().SetScreenSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->SetFitInside(c.fitInside);
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
    }
}

TEST_F(RectLayout, ElementsInTheSafeAreaKeepClearOfTheNotchAndTheHomeBar)
{
    // A 540 x 960 screen whose top 100 pixels a notch takes, the bottom 60 a
    // home bar and the right 20 a round corner.
    const SafeAreaInsets phone{100, 20, 60, 0};
    const Placement fill{{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}};
    const Placement topRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}};
    const Placement bottomButton{{.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 20}, {200, 80}};
    struct Case {
        const char* what;
        SafeAreaInsets insets;
        float scale;
        std::optional<Placement> parent;  // the element's parent between it and the canvas
        Placement element;
        bool inSafeArea;
        Vector2 min, size;
    };
    // The insets run top, right, bottom, left, which leaves x 0..520 and y 60..860. An element in
    // the safe area is laid out in the overlap of its parent and that area: the sheet spans y
    // -40..860, its overlap starts at 60, and the button's margin of 20 puts it at 80. The card
    // lies wholly inside, so its button keeps to the card's own bottom edge, 330 + 20 = 350.
    // Insets of 600 at top and bottom would give a negative height, which becomes 0 at y 600.
    const Case cases[] = {
        {"a stretched panel fills the safe area", phone, 1, {}, fill, true, {0, 60}, {520, 800}},
        {"a corner badge keeps its margin from the notch", phone, 1, {}, topRight, true, {410, 750}, {100, 100}},
        {"one not in the safe area ignores it", phone, 1, {}, topRight, false, {430, 850}, {100, 100}},
        {"a button keeps its margin above the home bar", phone, 1, {}, bottomButton, true, {160, 80}, {200, 80}},
        {"margins are canvas units, insets pixels", phone, 2, {}, bottomButton, true, {60, 100}, {400, 160}},
        {"a slide moves it from there", phone, 1, {}, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 160}, {0, 0}}, true,
         {0, 220}, {520, 800}},
        {"inside a card clear of the edges nothing changes", phone, 1,
         Placement{{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {300, 300}}, bottomButton, true, {170, 350}, {200, 80}},
        {"a sheet that reaches under the home bar has its button lifted", phone, 1,
         Placement{{0, 0}, {1, 0}, {.5f, 0}, {0, -40}, {0, 900}}, bottomButton, true, {160, 80}, {200, 80}},
        {"without insets it is laid out as any other", {}, 1, {}, topRight, true, {430, 850}, {100, 100}},
        {"negative insets count as none", {-50, -50, -50, -50}, 1, {}, fill, true, {0, 0}, {540, 960}},
        {"insets bigger than the screen leave no room, not a negative one", {600, 0, 600, 0}, 1, {}, fill, true,
         {0, 600}, {540, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        // The insets belong to the engine's input, so a local engine keeps them from reaching the
        // next case.
        local.Input().SetSafeArea(c.insets);
        Scene& s = local.ActiveScene();
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<Canvas>().SetScaleFactor(c.scale);
        SceneObject* parent = &canvas;
        // Without a parent in the case the element sits directly under the canvas.
        if (c.parent) {
            parent = &s.CreateObject("Parent", &canvas.Transform());
            Apply(*parent, *c.parent);
        }
        SceneObject& element = s.CreateObject("Element", &parent->Transform());
        Apply(element, c.element);
        element.GetComponent<RectTransform>()->SetInSafeArea(c.inSafeArea);
        s.Create(canvas);
        ExpectRect(RectTransform::ScreenRectOf(element), c.min, c.size);
    }
}

TEST_F(RectLayout, FontSizesAreCanvasUnits)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<Canvas>()->SetScaleFactor(2);
    SceneObject& label = Box("Label", canvas, {0, 0}, {100, 40});
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(24);
    Live(canvas);
    // 24 units at canvas scale 2 make 48 pixels.
    EXPECT_EQ(text.PixelFontSize(), 48.0f);
    label.Transform().SetLocalScale({1, 0.5f, 1});
    // The x scale is still 1, so halving the vertical scale alone is enough to halve the font
    // size.
    EXPECT_EQ(text.PixelFontSize(), 24.0f);
}

TEST_F(RectLayout, OutsideACanvasAUnitIsAPixel)
{
    SceneObject& loose = scene.CreateObject("Loose");
    // With both anchors and the pivot at the corner, the position is the rectangle's lower corner
    // and the size is taken as it is, so the expected numbers equal the input.
    Apply(loose, {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {7, 8}});
    Live(loose);
    ExpectRect(RectTransform::ScreenRectOf(loose), {5, 6}, {7, 8});
}

} // namespace
