#pragma once
#include <string>
#include <vector>
#include "platform/render/Font.h"
#include "platform/render/Gl.h"

namespace platform {

class GlSpriteBatch;
class GlTextureCache;
class Image;
class Log;
class Scene;
class SceneObject;
struct Rect;

// Draws the canvases over the drawn scene: every element's image and label in
// the screens' drawing order, then the open lists of dropdowns above all.
// Rounded images are cut in nine so their corners keep their radius at any
// size; a button being pressed is drawn smaller and darker with all it holds,
// and one that cannot be pressed, greyed.
class GlUiPass {
public:
    // font: the regular face, shared with the labels in the scene.
    GlUiPass(GlSpriteBatch& sprites, GlTextureCache& textures, const Font& font, GLuint fontTexture,
             const std::string& assetsDir);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    void Draw(Scene& scene, int width, int height);

private:
    // How the button an element belongs to changes its drawing.
    struct ButtonLook {
        Vector2 centre{0.0f};
        float scale = 1.0f;
        float shade = 1.0f;
        bool greyed = false;
    };
    static ButtonLook LookOf(const SceneObject& object);
    static Color Apply(const ButtonLook& look, Color color);

    void DrawElement(SceneObject& object, Log& log);
    void DrawImage(const Image& image, const Rect& rect, float pixelsPerUnit, const ButtonLook& look, float alpha,
                   Log& log);
    // A rectangle with round corners of radius pixels, from a disc texture cut in nine.
    void DrawRounded(GLuint disc, const Rect& rect, float radius, const Color& color);
    void DrawOpenLists(Scene& scene, Log& log);
    void DrawText(const std::vector<Font::Quad>& quads, GLuint atlas, const Color& color);

    GlSpriteBatch& sprites_;
    GlTextureCache& textures_;
    const Font& font_;
    GLuint fontTexture_;
    Font bold_;
    GLuint boldTexture_;
};

} // namespace platform
