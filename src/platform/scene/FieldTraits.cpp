#include "platform/scene/FieldTraits.h"

namespace platform {

std::string JsonKind(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.dump();
    case nlohmann::json::value_t::string: return "string " + value.dump();
    case nlohmann::json::value_t::array: return "an array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object: return "an object";
    default: return "number " + value.dump();
    }
}

void ReadFloats(float* out, int count, const nlohmann::json& v, const char* expected)
{
    if (!v.is_array() || v.size() != static_cast<std::size_t>(count))
        ThrowExpected(expected, v);
    for (int i = 0; i < count; ++i) {
        if (!v[i].is_number())
            ThrowExpected(expected, v);
        out[i] = v[i].get<float>();
    }
}

} // namespace platform
