/*
 * Looks up the property values a renderer draws with. The three typed getters hand their member
 * functions to one shared template, so colours, floats and textures follow the same rule for
 * overrides.
 */
#include "platform/render/MeshRenderer.h"

HOCKEY_COMPONENT(platform::MeshRenderer, MeshRenderer);

namespace platform {
namespace {

// The material is asked before the block, because only it knows which properties the shader has:
// an override for a name the material lacks yields nothing. The block is not tied to an index, so
// an override applies to every material that has the property.
template <typename T>
std::optional<T> Resolve(const std::vector<Material>& materials, std::size_t index, const MaterialPropertyBlock& block,
                         const std::string& name, std::optional<T> (Material::*fromMaterial)(const std::string&) const,
                         std::optional<T> (MaterialPropertyBlock::*fromBlock)(const std::string&) const)
{
    if (index >= materials.size())
        return std::nullopt;
    const std::optional<T> own = (materials[index].*fromMaterial)(name);
    if (!own)
        return std::nullopt;
    const std::optional<T> overridden = (block.*fromBlock)(name);
    return overridden ? overridden : own;
}

} // namespace

std::optional<Color> MeshRenderer::ColorProperty(const std::string& name, std::size_t index) const
{
    return Resolve(_materials, index, block_, name, &Material::GetColor, &MaterialPropertyBlock::GetColor);
}

std::optional<float> MeshRenderer::FloatProperty(const std::string& name, std::size_t index) const
{
    return Resolve(_materials, index, block_, name, &Material::GetFloat, &MaterialPropertyBlock::GetFloat);
}

std::optional<Texture> MeshRenderer::TextureProperty(const std::string& name, std::size_t index) const
{
    return Resolve(_materials, index, block_, name, &Material::GetTexture, &MaterialPropertyBlock::GetTexture);
}

} // namespace platform
