#pragma once
#include <optional>
#include <string>
#include "platform/core/Math.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/FieldTraits.h"

namespace platform {

// How a mesh is shaded and the values its shader reads, by property name.
// "Standard" is lit by the scene's light: "_Color", "_SpecColor",
// "_Emission", "_Glossiness" (0..1) and "_MainTex". "Unlit" draws "_Color"
// times "_MainTex" as it is. A colour alpha below 1 draws see-through.
class Material {
public:
    enum class Shader { Standard, Unlit };

    explicit Material(Shader shader = Shader::Standard);

    Shader GetShader() const { return shader_; }
    bool operator==(const Material&) const = default;
    static const char* ShaderName(Shader shader);

    // Empty when the shader has no such property.
    std::optional<Color> GetColor(const std::string& name) const { return values_.GetColor(name); }
    std::optional<float> GetFloat(const std::string& name) const { return values_.GetFloat(name); }
    std::optional<Texture> GetTexture(const std::string& name) const { return values_.GetTexture(name); }
    // False, and nothing changes, when the shader has no such property.
    bool SetColor(const std::string& name, const Color& value);
    bool SetFloat(const std::string& name, float value);
    bool SetTexture(const std::string& name, const Texture& value);

private:
    Shader shader_;
    MaterialPropertyBlock values_;  // every property of the shader, nothing else
};

// An object {"shader": "Standard", "_Color": [1, 0, 0], "_Glossiness": 0.2,
// "_MainTex": "Rink"}; the shader defaults to "Standard", properties left out
// keep the shader's defaults, and a property the shader lacks is an error.
template <>
struct FieldTraits<Material> {
    static constexpr const char* kName = "material";
    static void Read(Material& out, const nlohmann::json& v, LoadContext& ctx);
};

} // namespace platform
