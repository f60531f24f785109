#pragma once
#include <map>
#include <optional>
#include <string>
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

// Values that one renderer draws with instead of its materials' own, keyed by
// shader property name ("_Color", "_Emission"). A name the shader does not
// have is kept and ignored when drawing.
class MaterialPropertyBlock {
public:
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetTexture(const std::string& name, const Texture& value) { textures_[name] = value; }

    std::optional<Color> GetColor(const std::string& name) const { return Find(colors_, name); }
    std::optional<float> GetFloat(const std::string& name) const { return Find(floats_, name); }
    std::optional<Texture> GetTexture(const std::string& name) const { return Find(textures_, name); }

    bool IsEmpty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
    void Clear()
    {
        colors_.clear();
        floats_.clear();
        textures_.clear();
    }
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    template <typename T>
    static std::optional<T> Find(const std::map<std::string, T>& values, const std::string& name)
    {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<T>(it->second);
    }

    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Texture> textures_;
};

} // namespace platform
