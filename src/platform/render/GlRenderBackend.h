#pragma once
#include <map>
#include <memory>
#include <string>
#include <glm/mat4x4.hpp>
#include "platform/render/Gl.h"
#include "platform/core/RenderBackend.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Font.h"
#include "platform/render/GlSpriteBatch.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/GlUiPass.h"

namespace platform {

class Camera;
class GlMultisampleTarget;
class GlProgram;
class Log;
class Mesh;
class MeshRenderer;
class Scene;

// Draws the active scene with OpenGL 3.3 core (or ES 3.0): the main camera's
// view of the mesh renderers lit by the scene's light, blob shadows on the
// ice, particle effects and labels in the scene, with debug lines if asked
// for, then the canvases on top (GlUiPass), text in the game's TrueType
// font. Needs the window's GL context to be current
// when it is made and on every call.
class GlRenderBackend : public RenderBackend {
public:
    // debug: draw what DebugDrawable components show. samples: 0 draws
    // straight into the window's buffer, as smooth as the window was made;
    // more draws into an off-screen buffer of that many samples per pixel,
    // resolved into the window's at the end of each frame.
    GlRenderBackend(const std::string& assetsDir, bool debug, int samples = 0);
    ~GlRenderBackend() override;

    void Render(Scene& scene) override;

    // Where the pictures the game paints are added, before the first frame.
    TextureLibrary& Textures() { return textures_.Library(); }

    // The frame just drawn, before it is shown.
    Bitmap ReadPixels() const;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct Lighting {
        Vector3 direction;
        Color color, ambient;
    };

    const GpuMesh& Upload(const Mesh& mesh);
    // A renderer's own mesh, uploaded while it lives.
    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    static GpuMesh Create(const Mesh& mesh);
    static void Release(const GpuMesh& gpu);
    // Frees the buffers of own meshes that no renderer holds any more.
    void ReleaseGoneMeshes();
    void DrawMeshes(Scene& scene, const Camera& camera);
    void DrawRenderer(const MeshRenderer& renderer, std::size_t material, Log& log);
    void DrawSilhouette(const MeshRenderer& renderer, Log& log);
    void DrawMesh(const MeshRenderer& renderer);
    void Bind(GLuint texture);
    void SetLit(bool lit);
    void DrawShadows(Scene& scene, Log& log);
    void DrawParticles(Scene& scene, const Camera& camera);
    void DrawDebug(Scene& scene);
    void DrawWorldText(Scene& scene, const Camera& camera);

    GlTextureCache textures_;
    bool debug_;
    Font font_;
    std::unique_ptr<GlProgram> surface_;
    GlSpriteBatch sprites_;
    GLuint fontTexture_ = 0;
    GlUiPass ui_;
    std::unique_ptr<GlMultisampleTarget> multisampled_;
    std::map<const Mesh*, GpuMesh> meshes_;
    struct OwnedMesh {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };
    std::map<const Mesh*, OwnedMesh> ownedMeshes_;
    glm::mat4 viewProjection_{1.0f};
    Vector3 eye_{0.0f};
    int width_ = 0, height_ = 0;
    // What GL was last told while drawing meshes.
    GLuint boundTexture_ = 0;
    bool lit_ = true;
    struct Shading {
        Color specular{0.0f}, emission{0.0f};
        float gloss = 0.0f;
        bool known = false;
    } shading_;
};

} // namespace platform
