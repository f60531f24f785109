#include "platform/render/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/Scene.h"
#include "platform/render/GlSpriteBatch.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/TextLayout.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawOrder.h"

namespace platform {
namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.82f;

// Scales about a given point, so everything in a pressed button closes in on the button's centre
// and not on its own. With centre 200 and scale 0.94, a span from 100 to 300 becomes 106 to 294.
// The default look, centre 0 and scale 1, gives the rectangle back unchanged.
Rect Scaled(const Rect& rect, Vector2 centre, float scale)
{
    return {centre + (rect.min - centre) * scale, rect.size * scale};
}

} // namespace

GlUiPass::GlUiPass(GlSpriteBatch& sprites, GlTextureCache& textures, const Font& font, GLuint fontTexture,
                   const std::string& assetsDir)
    : sprites_(sprites),
      textures_(textures),
      font_(font),
      fontTexture_(fontTexture),
      bold_(Font::BoldFile(assetsDir)),
      boldTexture_(GlTextureCache::Upload(bold_.Atlas()))
{
    bold_.ReleaseAtlas();
}

GlUiPass::~GlUiPass() { glDeleteTextures(1, &boldTexture_); }

void GlUiPass::Draw(Scene& scene, int width, int height)
{
    Log& log = scene.Services().Log();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    sprites_.Begin(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
    for (SceneObject* object : UIDrawOrder(scene))
        DrawElement(*object, log);
    DrawOpenLists(scene, log);
    sprites_.Flush();
    glDisable(GL_BLEND);
}

// Climbs from the object through its parents to the nearest enabled button, so a label inside a
// button shares its look. Disabled buttons are passed over, and with none found the default look
// changes nothing.
GlUiPass::ButtonLook GlUiPass::LookOf(const SceneObject& object)
{
    for (const Transform* at = &object.Transform(); at; at = at->Parent()) {
        const Button* button = at->Object().GetComponent<Button>();
        if (!button || !button->Enabled())
            continue;
        ButtonLook look;
        look.centre = RectTransform::ScreenRectOf(at->Object()).Center();
        if (button->Pressed() && button->IsInteractable()) {
            look.scale = kPressedScale;
            look.shade = kPressedShade;
        }
        look.greyed = !button->Interactable();
        return look;
    }
    return {};
}

Color GlUiPass::Apply(const ButtonLook& look, Color color)
{
    if (look.greyed) {
        // The weights add up to 1 and the result is dimmed to three quarters: white becomes 0.75
        // grey, pure red 0.225. Alpha is left alone.
        const float grey = (color.r * 0.3f + color.g * 0.59f + color.b * 0.11f) * 0.75f;
        color = Color(Vector3(grey), color.a);
    }
    return Color(Vector3(color) * look.shade, color.a);
}

void GlUiPass::DrawText(const std::vector<Font::Quad>& quads, GLuint atlas, const Color& color)
{
    for (const Font::Quad& q : quads)
        sprites_.Rectangle(atlas, q.min, q.max, q.uvMin, q.uvMax, color);
}

void GlUiPass::DrawRounded(GLuint disc, const Rect& rect, float radius, const Color& color)
{
    const Vector2 max = rect.Max();
    // Capped at half the shorter side, or the cuts would cross. A 100 by 20 rectangle asking for
    // radius 30 gets 10: columns cut at 0, 10, 90 and 100, and a middle row of no height.
    radius = std::min({radius, rect.size.x * 0.5f, rect.size.y * 0.5f});
    const float xs[] = {rect.min.x, rect.min.x + radius, max.x - radius, max.x};
    const float ys[] = {rect.min.y, rect.min.y + radius, max.y - radius, max.y};
    // The corners are the disc's quarters; the edges and the middle its centre line.
    const float uv[] = {0.0f, 0.5f, 0.5f, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            sprites_.Rectangle(disc, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {uv[column], uv[row]},
                               {uv[column + 1], uv[row + 1]}, color);
}

void GlUiPass::DrawElement(SceneObject& object, Log& log)
{
    const float alpha = CanvasGroup::AlphaOf(object);
    if (alpha <= 0.0f)
        return;
    const ButtonLook look = LookOf(object);
    const Rect rect = Scaled(RectTransform::ScreenRectOf(object), look.centre, look.scale);
    const float pixelsPerUnit = RectTransform::PixelsPerUnitOf(object).y * look.scale;
    if (const Image* image = object.GetComponent<Image>(); image && image->Enabled())
        DrawImage(*image, rect, pixelsPerUnit, look, alpha, log);
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled() && !text->Content().empty()) {
        Color color = Apply(look, text->Color());
        color.a *= alpha * (look.greyed ? 0.7f : 1.0f);
        const Font& font = text->Bold() ? bold_ : font_;
        DrawText(TextLayout::Arrange(font, text->Content(), text->PixelFontSize() * look.scale, rect, text->Alignment()),
                 text->Bold() ? boldTexture_ : fontTexture_, color);
    }
}

void GlUiPass::DrawImage(const Image& image, const Rect& rect, float pixelsPerUnit, const ButtonLook& look,
                         float alpha, Log& log)
{
    const Quaternion turn = image.Object().Transform().Rotation();
    Color shadow = Apply(look, image.ShadowColor());
    shadow.a *= alpha;
    const float radius = image.CornerRadius() * pixelsPerUnit;
    if (shadow.a > 0.0f) {
        const float blur = image.ShadowBlur() * pixelsPerUnit;
        const Rect cast{rect.min + image.ShadowOffset() * pixelsPerUnit - blur, rect.size + 2.0f * blur};
        DrawRounded(textures_.Get(blur > 0.0f ? "Blob" : "Round", log), cast, radius + blur, shadow);
    }
    Color color = Apply(look, image.Color());
    color.a *= alpha;
    if (radius > 0.0f) {
        DrawRounded(textures_.Get("Round", log), rect, radius, color);
        return;
    }
    const GLuint texture = textures_.Get(image.Sprite(), log);
    if (std::abs(turn.w) >= 0.999999f) {
        sprites_.Rectangle(texture, rect.min, rect.Max(), {0, 0}, {1, 1}, color);
        return;
    }
    // A turned image (the pull arrow) turns about its pivot.
    const RectTransform* placed = image.Object().GetComponent<RectTransform>();
    const Vector2 pivot = rect.min + rect.size * (placed ? placed->Pivot() : Vector2(0.5f));
    const auto corner = [&](float x, float y) {
        return Vector3(pivot, 0.0f) + turn * Vector3(Vector2(x, y) - pivot, 0.0f);
    };
    const Vector2 max = rect.Max();
    sprites_.Quad(texture,
                  {corner(rect.min.x, rect.min.y), corner(max.x, rect.min.y), corner(max.x, max.y),
                   corner(rect.min.x, max.y)},
                  {0, 0}, {1, 1}, color);
}

// The open list of a dropdown lies over everything: a white row per option,
// the chosen one tinted, each with its picture at the left and its caption.
void GlUiPass::DrawOpenLists(Scene& scene, Log& log)
{
    const GLuint white = textures_.Get("White", log);
    for (const Dropdown* dropdown : scene.FindAll<Dropdown>()) {
        if (!dropdown->Enabled() || !dropdown->Expanded())
            continue;
        const float alpha = CanvasGroup::AlphaOf(dropdown->Object());
        const auto& options = dropdown->Options();
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            const Rect row = dropdown->OptionRect(i);
            const Color fill = i == dropdown->Value() ? Color(0.82f, 0.9f, 1.0f, alpha) : Color(1.0f, 1.0f, 1.0f, alpha);
            sprites_.Rectangle(white, row.min, row.Max(), {0, 0}, {1, 1}, Color(0.55f, 0.6f, 0.68f, alpha));
            sprites_.Rectangle(white, row.min + 1.0f, row.Max() - 1.0f, {0, 0}, {1, 1}, fill);
            const float pad = row.size.y * 0.12f;
            Rect caption{{row.min.x + pad, row.min.y}, {row.size.x - 2.0f * pad, row.size.y}};
            if (!options[i].image.empty()) {
                const float side = row.size.y - 2.0f * pad;
                const Vector2 at{row.min.x + pad, row.min.y + pad};
                sprites_.Rectangle(textures_.Get(options[i].image, log), at, at + side, {0, 0}, {1, 1},
                                   Color(1.0f, 1.0f, 1.0f, alpha));
                caption.min.x += side + pad;
                caption.size.x -= side + pad;
            }
            DrawText(TextLayout::Arrange(font_, options[i].text, row.size.y * 0.5f, caption, TextAlignment::MiddleLeft),
                     fontTexture_, Color(0.12f, 0.14f, 0.18f, alpha));
        }
    }
}

} // namespace platform
