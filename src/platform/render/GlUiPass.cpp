#include "platform/render/GlUiPass.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/GlSpriteBatch.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawOrder.h"

namespace platform {

void GlUiPass::Draw(Scene& scene, int width, int height)
{
    Engine& engine = scene.Engine();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    sprites_.Begin(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
    for (SceneObject* object : UIDrawOrder(scene))
        DrawElement(*object, engine);
    DrawOpenLists(scene, engine);
    sprites_.Flush();
    glDisable(GL_BLEND);
}

void GlUiPass::DrawText(const std::vector<Font::Quad>& quads, const Color& color)
{
    for (const Font::Quad& q : quads)
        sprites_.Rectangle(fontTexture_, q.min, q.max, q.uvMin, q.uvMax, color);
}
void GlUiPass::DrawElement(SceneObject& object, Engine& engine)
{
    const float alpha = CanvasGroup::AlphaOf(object);
    if (alpha <= 0.0f)
        return;
    const Rect rect = RectTransform::ScreenRectOf(object);
    if (const Image* image = object.GetComponent<Image>(); image && image->Enabled()) {
        Color color = image->Color();
        color.a *= alpha;
        const GLuint texture = textures_.Get(image->Sprite(), engine.Log());
        const Quaternion turn = object.Transform().Rotation();
        if (std::abs(turn.w) >= 0.999999f) {
            sprites_.Rectangle(texture, rect.min, rect.Max(), {0, 0}, {1, 1}, color);
        } else {
            // A turned image (the pull arrow) turns about its pivot.
            const RectTransform* placed = object.GetComponent<RectTransform>();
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
    }
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled() && !text->Content().empty()) {
        Color color = text->Color();
        color.a *= alpha;
        DrawText(TextLayout::Arrange(font_, text->Content(), text->PixelFontSize(), rect, text->Alignment()), color);
    }
}

// The open list of a dropdown lies over everything: a white row per option,
// the chosen one tinted, each with its picture at the left and its caption.
void GlUiPass::DrawOpenLists(Scene& scene, Engine& engine)
{
    const GLuint white = textures_.Get("White", engine.Log());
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
                sprites_.Rectangle(textures_.Get(options[i].image, engine.Log()), at, at + side, {0, 0}, {1, 1},
                                   Color(1.0f, 1.0f, 1.0f, alpha));
                caption.min.x += side + pad;
                caption.size.x -= side + pad;
            }
            DrawText(TextLayout::Arrange(font_, options[i].text, row.size.y * 0.5f, caption, TextAlignment::MiddleLeft),
                     Color(0.12f, 0.14f, 0.18f, alpha));
        }
    }
}

} // namespace platform
