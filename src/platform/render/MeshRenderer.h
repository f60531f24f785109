#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// Draws one of the primitive meshes at its object's transform with its
// materials, and an optional block of per-renderer overrides on top of them
// (the rink props tint single renderers this way without touching others).
class MeshRenderer : public Component {
public:
    PrimitiveShape Shape() const { return _mesh; }
    void SetShape(PrimitiveShape shape) { _mesh = shape; }
    const platform::Mesh& Mesh() const { return custom_ ? *custom_ : platform::Mesh::Primitive(_mesh); }
    // A mesh of its own in place of the primitive (a piece of a broken prop);
    // null goes back to the primitive.
    void SetMesh(std::shared_ptr<const platform::Mesh> mesh) { custom_ = std::move(mesh); }
    const std::shared_ptr<const platform::Mesh>& CustomMesh() const { return custom_; }

    // One material per renderer is what primitive meshes use; later ones are
    // kept for scenes that list more.
    std::vector<Material>& Materials() { return _materials; }
    const std::vector<Material>& Materials() const { return _materials; }

    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    // Copies the renderer's overrides into block (an empty block when there are none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    // Replaces the overrides; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void ClearPropertyBlock() { block_.Clear(); }

    // What drawing uses for a property of material `index`: the override when
    // there is one, else the material's own. Empty when the material's shader
    // has no such property, or there is no such material.
    std::optional<Color> ColorProperty(const std::string& name, std::size_t index = 0) const;
    std::optional<float> FloatProperty(const std::string& name, std::size_t index = 0) const;
    std::optional<Texture> TextureProperty(const std::string& name, std::size_t index = 0) const;

    // The flat colour it is drawn in again where something stands in front
    // of it (the carried puck behind its carrier); opacity 0: never.
    Color SeenThrough() const { return _seenThrough; }

    static void Describe(TypeBuilder<MeshRenderer>& t)
    {
        t.Field("_mesh", &MeshRenderer::_mesh);
        t.Field("_materials", &MeshRenderer::_materials);
        t.Field("_seenThrough", &MeshRenderer::_seenThrough);
    }

private:
    PrimitiveShape _mesh = PrimitiveShape::Box;
    std::vector<Material> _materials{Material()};
    Color _seenThrough{0.0f};
    MaterialPropertyBlock block_;
    std::shared_ptr<const platform::Mesh> custom_;
};

} // namespace platform
