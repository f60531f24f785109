#include "platform/render/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/GlMultisampleTarget.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextLayout.h"
#include "platform/services/Log.h"
#include "platform/ui/WorldText.h"

namespace platform {
namespace {

// Lit or unlit surfaces: colour times texture, diffuse and Blinn-Phong
// specular from the one light, ambient fill, emission on top.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels, hence the minus sign. Interpolation shortens
// normals, so they are normalised again for each fragment. Gloss maps to an exponent from 2 at 0,
// through 64 at 0.5, to 2048 at 1. A face turned away from the light gets no highlight, even where
// the halfway vector would give one. Unlit surfaces return early, so the lighting uniforms may
// hold old values for them.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uSpecColor;
uniform vec4 uEmission;
uniform float uGlossiness;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    if (!uLit) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 halfway = normalize(toLight + normalize(uEye - vWorld));
    float shininess = exp2(1.0 + 10.0 * uGlossiness);
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) : 0.0;
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uSpecColor.rgb * uLightColor * specular + uEmission.rgb;
    fragColor = vec4(rgb, base.a);
}
)";

void SetColor(GlProgram& p, const char* name, const Color& c) { glUniform4fv(p.Uniform(name), 1, glm::value_ptr(c)); }

} // namespace

GlRenderBackend::GlRenderBackend(const std::string& assetsDir, bool debug, int samples)
    : textures_(assetsDir),
      debug_(debug),
      font_(Font::DefaultFile(assetsDir)),
      surface_(std::make_unique<GlProgram>("surface", kSurfaceVertex, kSurfaceFragment)),
      fontTexture_(GlTextureCache::Upload(font_.Atlas())),
      ui_(sprites_, textures_, font_, fontTexture_, assetsDir),
      multisampled_(samples > 0 ? std::make_unique<GlMultisampleTarget>(samples) : nullptr)
{
    font_.ReleaseAtlas();
}

// Needs the same context still current, because the buffers and the font texture are deleted
// through GL.
GlRenderBackend::~GlRenderBackend()
{
    for (auto& [mesh, gpu] : meshes_)
        Release(gpu);
    for (auto& [mesh, owned] : ownedMeshes_)
        Release(owned.gpu);
    glDeleteTextures(1, &fontTexture_);
}

// Cached by address until the backend is destroyed. A mesh passed here has to outlive its use by
// the backend and keep its contents: later changes to its vertices are not uploaded, and another
// mesh at the same address would get the old buffers.
const GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh)
{
    const auto found = meshes_.find(&mesh);
    if (found != meshes_.end())
        return found->second;
    return meshes_[&mesh] = Create(mesh);
}

// For meshes that may come and go while the game runs. The entry holds only a weak pointer, so the
// cache does not keep a mesh alive, and comparing the locked pointer tells a live mesh from an
// earlier one at that address.
const GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const std::shared_ptr<const Mesh>& mesh)
{
    OwnedMesh& entry = ownedMeshes_[mesh.get()];
    // A new mesh may live where a gone one did; its buffers are not these.
    if (entry.mesh.lock() != mesh) {
        // A vertex array of 0 means that the entry was only just made and has nothing to free.
        if (entry.gpu.vao != 0)
            Release(entry.gpu);
        entry = {mesh, Create(*mesh)};
    }
    return entry.gpu;
}

// Frees the buffers of meshes that no one owns any more. Render calls it before drawing, so a long
// run of short-lived meshes does not pile up on the GPU.
void GlRenderBackend::ReleaseGoneMeshes()
{
    std::erase_if(ownedMeshes_, [](const auto& entry) {
        if (!entry.second.mesh.expired())
            return false;
        Release(entry.second.gpu);
        return true;
    });
}

GlRenderBackend::GpuMesh GlRenderBackend::Create(const Mesh& mesh)
{
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    // The vertex array must be bound first: it records the index buffer and the attribute layout
    // set below. Locations 0, 1 and 2 match the inputs of kSurfaceVertex.
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Unbound at once, so that a later index buffer binding cannot alter this mesh.
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

void GlRenderBackend::Release(const GpuMesh& gpu)
{
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
}

void GlRenderBackend::Render(Scene& scene)
{
    ReleaseGoneMeshes();
    const Input& input = scene.Services().Input();
    width_ = input.ScreenWidth();
    height_ = input.ScreenHeight();
    const bool offScreen = multisampled_ && multisampled_->Bind(width_, height_);
    glViewport(0, 0, width_, height_);
    const Camera* camera = Camera::Main(scene);
    const Color clear = camera ? camera->ClearColor() : Color(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        DrawMeshes(scene, *camera);
        DrawShadows(scene, scene.Services().Log());
        DrawParticles(scene, *camera);
        DrawWorldText(scene, *camera);
        if (debug_)
            DrawDebug(scene);
    }
    ui_.Draw(scene, width_, height_);
    if (offScreen)
        multisampled_->Resolve();
}

void GlRenderBackend::DrawMeshes(Scene& scene, const Camera& camera)
{
    Log& log = scene.Services().Log();
    viewProjection_ = camera.ProjectionMatrix() * camera.DrawnViewMatrix();
    eye_ = camera.ViewEye().position + camera.ShakeOffset();

    Lighting light{Normalized(Vector3(0.3f, -1.0f, 0.4f)), Color(1.0f), Color(0.45f, 0.48f, 0.55f, 1.0f)};
    if (const Light* sun = Light::Main(scene))
        light = {Normalized(sun->Direction()), sun->LightColor(), sun->AmbientColor()};

    surface_->Use();
    glUniformMatrix4fv(surface_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(surface_->Uniform("uLightDirection"), 1, glm::value_ptr(light.direction));
    glUniform3fv(surface_->Uniform("uLightColor"), 1, glm::value_ptr(Vector3(light.color)));
    glUniform3fv(surface_->Uniform("uAmbient"), 1, glm::value_ptr(Vector3(light.ambient)));
    glUniform3fv(surface_->Uniform("uEye"), 1, glm::value_ptr(eye_));
    glUniform1i(surface_->Uniform("uMainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    boundTexture_ = 0;
    shading_ = {};
    lit_ = true;
    glUniform1i(surface_->Uniform("uLit"), 1);

    // The game's frame is GL's mirror image (see Camera), so outward faces turn clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    struct Pass {
        const MeshRenderer* renderer;
        std::size_t material;
        float distance;
    };
    std::vector<Pass> clear;
    std::vector<const MeshRenderer*> seenThrough;
    for (const MeshRenderer* r : scene.FindAll<MeshRenderer>()) {
        if (!r->Enabled())
            continue;
        if (r->SeenThrough().a > 0.0f)
            seenThrough.push_back(r);
        for (std::size_t m = 0; m < r->Materials().size(); ++m) {
            static const std::string color = "_Color";
            if (r->ColorProperty(color, m)->a < 1.0f)
                clear.push_back({r, m, glm::length(r->Transform().Position() - eye_)});
            else
                DrawRenderer(*r, m, log);
        }
    }
    // See-through surfaces last, farthest first, without hiding what lies behind them.
    std::stable_sort(clear.begin(), clear.end(), [](const Pass& a, const Pass& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Pass& p : clear)
        DrawRenderer(*p.renderer, p.material, log);
    // Flat, only where nearer surfaces hide them.
    glDepthFunc(GL_GREATER);
    for (const MeshRenderer* r : seenThrough)
        DrawSilhouette(*r, log);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderBackend::DrawSilhouette(const MeshRenderer& r, Log& log)
{
    glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(r.Transform().LocalToWorld()));
    SetLit(false);
    SetColor(*surface_, "uColor", r.SeenThrough());
    Bind(textures_.Get("White", log));
    DrawMesh(r);
}

void GlRenderBackend::DrawRenderer(const MeshRenderer& r, std::size_t m, Log& log)
{
    static const std::string color = "_Color", specular = "_SpecColor", emission = "_Emission", gloss = "_Glossiness",
                             mainTex = "_MainTex";
    const glm::mat4 model = r.Transform().LocalToWorld();
    const Material& material = r.Materials()[m];
    glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(surface_->Uniform("uNormalMatrix"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverseTranspose(glm::mat3(model))));
    const bool lit = material.GetShader() == Material::Shader::Standard;
    SetLit(lit);
    SetColor(*surface_, "uColor", *r.ColorProperty(color, m));
    if (lit) {
        // Most surfaces share these: GL is told only of a change.
        const Color s = *r.ColorProperty(specular, m), e = *r.ColorProperty(emission, m);
        const float g = *r.FloatProperty(gloss, m);
        if (s != shading_.specular || e != shading_.emission || g != shading_.gloss || !shading_.known) {
            SetColor(*surface_, "uSpecColor", s);
            SetColor(*surface_, "uEmission", e);
            glUniform1f(surface_->Uniform("uGlossiness"), g);
            shading_ = {s, e, g, true};
        }
    }
    Bind(textures_.Get(r.TextureProperty(mainTex, m)->Name(), log));
    DrawMesh(r);
}

// Works only while lit_ agrees with the program. DrawShadows sets uLit directly, which is why
// DrawMeshes sends it afresh each frame.
void GlRenderBackend::SetLit(bool lit)
{
    if (lit != lit_)
        glUniform1i(surface_->Uniform("uLit"), lit);
    lit_ = lit;
}

void GlRenderBackend::Bind(GLuint texture)
{
    // Most surfaces are plain white: no need to tell GL again.
    if (texture != boundTexture_)
        glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
}

void GlRenderBackend::DrawMesh(const MeshRenderer& r)
{
    // A custom mesh goes to the cache that watches its lifetime, the other kind to the one that
    // keeps buffers until the end.
    const GpuMesh& gpu = r.CustomMesh() ? Upload(r.CustomMesh()) : Upload(r.Mesh());
    glBindVertexArray(gpu.vao);
    // The vertex array stays bound for the next draw; DrawMeshes unbinds it when all are done.
    glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
}

void GlRenderBackend::DrawShadows(Scene& scene, Log& log)
{
    const GpuMesh& plane = Upload(Mesh::Primitive(PrimitiveShape::Plane));
    surface_->Use();
    glUniform1i(surface_->Uniform("uLit"), 0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get("Blob", log));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Lifted off the ice by a hair and pulled toward the camera, so the ice never shows through.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(plane.vao);
    for (const BlobShadow* shadow : scene.FindAll<BlobShadow>()) {
        const float opacity = shadow->Opacity();
        if (!shadow->Enabled() || opacity <= 0.0f)
            continue;
        const float size = shadow->Radius() * 2.0f;
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), shadow->GroundPoint() + Vector3(0, 0.005f, 0)),
                                           Vector3(size, 1.0f, size));
        glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        SetColor(*surface_, "uColor", Color(0.0f, 0.02f, 0.08f, opacity));
        glDrawElements(GL_TRIANGLES, plane.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderBackend::DrawWorldText(Scene& scene, const Camera& camera)
{
    // Facing the camera: the label's x and y run along the camera's right and up.
    const Eye eye = camera.ViewEye();
    const Vector3 right = eye.right, up = eye.up;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    sprites_.Begin(viewProjection_);
    for (const WorldText* label : scene.FindAll<WorldText>()) {
        if (!label->Enabled() || label->Content().empty())
            continue;
        const float lineHeight = label->Size() * label->Transform().LossyScale().y;
        const float em = lineHeight / font_.LineHeight(1.0f);
        const Vector3 at = label->Transform().Position();
        for (const Font::Quad& q : TextLayout::Arrange(font_, label->Content(), em, Rect{}, TextAlignment::MiddleCenter)) {
            auto corner = [&](float x, float y) { return at + right * x + up * y; };
            sprites_.Quad(fontTexture_,
                          {corner(q.min.x, q.min.y), corner(q.max.x, q.min.y), corner(q.max.x, q.max.y),
                           corner(q.min.x, q.max.y)},
                          q.uvMin, q.uvMax, label->Color());
        }
    }
    sprites_.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderBackend::DrawParticles(Scene& scene, const Camera& camera)
{
    Log& log = scene.Services().Log();
    const Eye eye = camera.ViewEye();
    const Vector3 right = eye.right, up = eye.up;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    sprites_.Begin(viewProjection_);
    const std::vector<ParticleEffect*> effects = scene.FindAll<ParticleEffect>();
    // Ordinary see-through sprites first, then the glowing ones added on top.
    for (const bool additive : {false, true}) {
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        for (const ParticleEffect* effect : effects) {
            if (!effect->Enabled() || effect->Additive() != additive)
                continue;
            const GLuint texture = textures_.Get(effect->Texture().Name(), log);
            for (const ParticleEffect::Particle& p : effect->Particles()) {
                const Vector3 at = effect->WorldPosition(p);
                const float half = effect->SizeOf(p) * 0.5f;
                const Vector3 r = right * half, u = up * half;
                sprites_.Quad(texture, {at - r - u, at + r - u, at + r + u, at - r + u}, {0, 0}, {1, 1},
                              effect->ColorOf(p));
            }
        }
        sprites_.Flush();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderBackend::DrawDebug(Scene& scene)
{
    // A new list each frame, so no lines are left over from the last one.
    DebugDraw draw;
    CollectDebugDrawing(scene, draw);
    // Over everything in the scene, so nothing hides what the game works with.
    glDisable(GL_DEPTH_TEST);
    sprites_.Begin(viewProjection_);
    for (const DebugDraw::Segment& s : draw.Segments())
        sprites_.Line(s.from, s.to, s.color);
    // The depth test stays off after this; DrawMeshes turns it on again in the next frame.
    sprites_.Flush();
}

// Reads the last rendered frame, bottom row first as GL delivers it. Call it after Render and
// before the buffers are swapped, since the back buffer's contents are not guaranteed after a
// swap.
Bitmap GlRenderBackend::ReadPixels() const
{
    Bitmap frame(width_, height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BACK names the window's own buffer, which Resolve has bound again by now.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.Data());
    for (int i = 0; i < width_ * height_; ++i)
        frame.Data()[i * 4 + 3] = 255;  // the window's alpha means nothing on screen
    return frame;
}

} // namespace platform
