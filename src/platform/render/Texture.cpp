/*
 * Reads a texture reference from scene JSON, keeping only the name, so a missing image goes
 * unnoticed here.
 */
#include "platform/render/Texture.h"

#include <nlohmann/json.hpp>

namespace platform {

void FieldTraits<Texture>::Read(Texture& out, const nlohmann::json& v, LoadContext&)
{
    if (v.is_null())
        out = Texture();
    else if (v.is_string())
        out = Texture(v.get<std::string>());
    else
        ThrowExpected("a texture name or null", v);
}

} // namespace platform
