#pragma once
#include <vector>
#include "platform/render/Font.h"
#include "platform/render/Gl.h"

namespace platform {

class Engine;
class GlSpriteBatch;
class GlTextureCache;
class Scene;
class SceneObject;

// Draws the canvases over the drawn scene: every element's image and label in
// the screens' drawing order, then the open lists of dropdowns above all.
class GlUiPass {
public:
    GlUiPass(GlSpriteBatch& sprites, GlTextureCache& textures, const Font& font, GLuint fontTexture)
        : sprites_(sprites), textures_(textures), font_(font), fontTexture_(fontTexture) {}

    void Draw(Scene& scene, int width, int height);

private:
    void DrawElement(SceneObject& object, Engine& engine);
    void DrawOpenLists(Scene& scene, Engine& engine);
    void DrawText(const std::vector<Font::Quad>& quads, const Color& color);

    GlSpriteBatch& sprites_;
    GlTextureCache& textures_;
    const Font& font_;
    GLuint fontTexture_;
};

} // namespace platform
