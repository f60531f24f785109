/*
 * Gathers textured corners in memory and sends them to GL in one draw for each run of quads that
 * share a texture. Begin sets the matrix, Quad and Rectangle add triangles, Line adds to a list of
 * its own, and Flush draws the triangles first and the lines over them. The gathering ends with a
 * Flush by the caller, since quads still waiting at the next Begin are dropped. Blend and depth
 * state are the caller's to set.
 */
#include "platform/render/GlSpriteBatch.h"

#include <glm/gtc/type_ptr.hpp>
#include "platform/render/GlProgram.h"

namespace platform {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A white texel leaves the vertex colour as it is, so lines and plain rectangles can share this
// program with pictures.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

} // namespace

GlSpriteBatch::GlSpriteBatch() : program_(std::make_unique<GlProgram>("sprite", kVertex, kFragment))
{
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array, so vbo_
    // must be bound before the pointers are set. The attribute numbers below match the locations
    // in kVertex; a change to Corner has to be made in both.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Corner));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, color)));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlSpriteBatch::~GlSpriteBatch()
{
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlSpriteBatch::Begin(const glm::mat4& viewProjection)
{
    corners_.clear();
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(program_->Uniform("uTexture"), 0);
}

void GlSpriteBatch::Quad(GLuint texture, const std::array<Vector3, 4>& c, Vector2 uvMin, Vector2 uvMax,
                         const Color& color)
{
    // Flush draws with texture_, so the quads already gathered must go out before it is replaced.
    // Textures in the order A, A, B, A cost three draws, so callers do well to keep like textures
    // together.
    if (texture != texture_)
        Flush();
    texture_ = texture;
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    // Two triangles that share the diagonal from corner 0 to corner 2: six corners per quad, with
    // no index buffer.
    for (const int i : {0, 1, 2, 0, 2, 3})
        corners_.push_back({c[i], uv[i], color});
}

void GlSpriteBatch::Rectangle(GLuint texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                              const Color& color)
{
    Quad(texture, {Vector3(min, 0.0f), Vector3(max.x, min.y, 0.0f), Vector3(max, 0.0f), Vector3(min.x, max.y, 0.0f)},
         uvMin, uvMax, color);
}

void GlSpriteBatch::Line(const Vector3& from, const Vector3& to, const Color& color)
{
    lines_.push_back({from, Vector2(0.5f), color});
    lines_.push_back({to, Vector2(0.5f), color});
}

void GlSpriteBatch::Flush()
{
    Draw(GL_TRIANGLES, corners_, texture_);
    Draw(GL_LINES, lines_, white_);
}

void GlSpriteBatch::Draw(GLenum mode, std::vector<Corner>& corners, GLuint texture)
{
    if (corners.empty())
        return;
    // Bound anew because another program may have been used since Begin. The matrix is still
    // there, as uniform values belong to the program.
    program_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)), corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(corners.size()));
    glBindVertexArray(0);
    // Without this the next Flush would draw the same corners again.
    corners.clear();
}

} // namespace platform
