#pragma once
#include <array>
#include <memory>
#include <vector>
#include <glm/mat4x4.hpp>
#include "platform/render/Gl.h"
#include "platform/core/Math.h"

namespace platform {

class GlProgram;

// Textured, tinted quads (UI rectangles, glyphs, labels and particles in the
// scene) gathered and drawn in as few calls as their textures allow.
class GlSpriteBatch {
public:
    GlSpriteBatch();
    ~GlSpriteBatch();
    GlSpriteBatch(const GlSpriteBatch&) = delete;
    GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

    void Begin(const glm::mat4& viewProjection);
    // Corners bottom-left, bottom-right, top-right, top-left.
    void Quad(GLuint texture, const std::array<Vector3, 4>& corners, Vector2 uvMin, Vector2 uvMax, const Color& color);
    // A screen rectangle, in the plane z = 0.
    void Rectangle(GLuint texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
    // A line one pixel wide, untextured.
    void Line(const Vector3& from, const Vector3& to, const Color& color);
    // Draws what has been gathered; also done on a change of texture.
    void Flush();

private:
    struct Corner {
        Vector3 position;
        Vector2 uv;
        Color color;
    };

    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0;
    void Draw(GLenum mode, std::vector<Corner>& corners, GLuint texture);

    GLuint texture_ = 0;
    GLuint white_ = 0;
    std::vector<Corner> corners_;
    std::vector<Corner> lines_;
};

} // namespace platform
