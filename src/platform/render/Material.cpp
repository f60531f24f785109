/*
 * Builds a material's property set from its shader and fills it from scene JSON. The constructor
 * stores a default for every property the shader has, and those stored names then decide what the
 * setters and the reader accept. Reading therefore picks the shader first, builds the defaults,
 * and lays the listed values over them.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

namespace platform {

Material::Material(Shader shader) : shader_(shader)
{
    values_.SetColor("_Color", Color(1.0f));
    values_.SetTexture("_MainTex", Texture());
    if (shader == Shader::Standard) {
        values_.SetColor("_SpecColor", Color(0.2f, 0.2f, 0.2f, 1.0f));
        values_.SetColor("_Emission", Color(0.0f));
        values_.SetFloat("_Glossiness", 0.5f);
    }
}

const char* Material::ShaderName(Shader shader) { return shader == Shader::Unlit ? "Unlit" : "Standard"; }

// The block underneath would insert any name, so the getter is asked first to keep the property
// set fixed. The type counts too: SetFloat on "_Color" returns false.
bool Material::SetColor(const std::string& name, const Color& value)
{
    if (!GetColor(name))
        return false;
    values_.SetColor(name, value);
    return true;
}

bool Material::SetFloat(const std::string& name, float value)
{
    if (!GetFloat(name))
        return false;
    values_.SetFloat(name, value);
    return true;
}

bool Material::SetTexture(const std::string& name, const Texture& value)
{
    if (!GetTexture(name))
        return false;
    values_.SetTexture(name, value);
    return true;
}

void FieldTraits<Material>::Read(Material& out, const nlohmann::json& v, LoadContext& ctx)
{
    if (!v.is_object())
        ThrowExpected("a material object", v);
    Material::Shader shader = Material::Shader::Standard;
    if (const auto it = v.find("shader"); it != v.end()) {
        if (*it == "Unlit")
            shader = Material::Shader::Unlit;
        else if (*it != "Standard")
            throw FieldError("shader: expected \"Standard\" or \"Unlit\", got " + JsonKind(*it));
    }
    Material material(shader);
    // Each name is stored under one type only, so the getter that answers also tells how to parse
    // the value.
    for (const auto& [name, value] : v.items()) {
        if (name == "shader")
            continue;
        try {
            if (material.GetColor(name)) {
                Color c;
                FieldTraits<Color>::Read(c, value, ctx);
                material.SetColor(name, c);
            } else if (material.GetFloat(name)) {
                float f = 0.0f;
                FieldTraits<float>::Read(f, value, ctx);
                material.SetFloat(name, f);
            } else if (material.GetTexture(name)) {
                Texture t;
                FieldTraits<Texture>::Read(t, value, ctx);
                material.SetTexture(name, t);
            } else {
                throw FieldError(std::string("the ") + Material::ShaderName(shader) + " shader has no such property");
            }
        } catch (const FieldError& e) {
            // Puts the property name in front, also for the unknown property thrown just above.
            throw FieldError(name + ": " + e.what());
        }
    }
    // Assigned last, so a value that fails to read leaves out as it was.
    out = material;
}

} // namespace platform
