#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace platform {

// How a scene file value becomes a field of each supported type. Read() throws
// FieldError with what was expected; references are resolved through the
// context once every object of the file exists.
template <typename T, typename Enable = void>
struct FieldTraits;

std::string JsonKind(const nlohmann::json& value);

[[noreturn]] inline void ThrowExpected(const char* expected, const nlohmann::json& value)
{
    throw FieldError(std::string("expected ") + expected + ", got " + JsonKind(value));
}

template <>
struct FieldTraits<bool> {
    static constexpr const char* kName = "bool";
    static void Read(bool& out, const nlohmann::json& v, LoadContext&)
    {
        if (!v.is_boolean())
            ThrowExpected("true or false", v);
        out = v.get<bool>();
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* kName = "integer";
    static void Read(T& out, const nlohmann::json& v, LoadContext&)
    {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throw FieldError("integer " + v.dump() + " is out of range");
            out = static_cast<T>(u);
        } else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                throw FieldError("integer " + v.dump() + " is out of range");
            out = static_cast<T>(i);
        } else {
            ThrowExpected("an integer", v);
        }
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* kName = "number";
    static void Read(T& out, const nlohmann::json& v, LoadContext&)
    {
        if (!v.is_number())
            ThrowExpected("a number", v);
        out = v.get<T>();
    }
};

// Enumerations are written as their integer values.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* kName = "integer";
    static void Read(T& out, const nlohmann::json& v, LoadContext& ctx)
    {
        std::underlying_type_t<T> raw{};
        FieldTraits<std::underlying_type_t<T>>::Read(raw, v, ctx);
        out = static_cast<T>(raw);
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kName = "string";
    static void Read(std::string& out, const nlohmann::json& v, LoadContext&)
    {
        if (!v.is_string())
            ThrowExpected("a string", v);
        out = v.get<std::string>();
    }
};

void ReadFloats(float* out, int count, const nlohmann::json& v, const char* expected);

template <>
struct FieldTraits<Vector2> {
    static constexpr const char* kName = "[x, y]";
    static void Read(Vector2& out, const nlohmann::json& v, LoadContext&) { ReadFloats(&out.x, 2, v, "[x, y]"); }
};

template <>
struct FieldTraits<Vector3> {
    static constexpr const char* kName = "[x, y, z]";
    static void Read(Vector3& out, const nlohmann::json& v, LoadContext&) { ReadFloats(&out.x, 3, v, "[x, y, z]"); }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct FieldTraits<Color> {
    static constexpr const char* kName = "[r, g, b, a]";
    static void Read(Color& out, const nlohmann::json& v, LoadContext&)
    {
        out.a = 1.0f;
        if (v.is_array() && v.size() == 3)
            ReadFloats(&out.r, 3, v, "[r, g, b, a]");
        else
            ReadFloats(&out.r, 4, v, "[r, g, b, a]");
    }
};

// Rotations are Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static constexpr const char* kName = "[x, y, z] degrees";
    static void Read(Quaternion& out, const nlohmann::json& v, LoadContext&)
    {
        Vector3 degrees;
        ReadFloats(&degrees.x, 3, v, "[x, y, z] degrees");
        out = Euler(degrees);
    }
};

template <>
struct FieldTraits<Template> {
    static constexpr const char* kName = "template name";
    static void Read(Template& out, const nlohmann::json& v, LoadContext& ctx)
    {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string())
            ThrowExpected("a template name", v);
        out = ctx.FindTemplate(v.get<std::string>());
    }
};

template <typename T>
T* ResolveReference(SceneObject& object, const std::string& path)
{
    if constexpr (std::is_same_v<T, SceneObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.Transform();
    } else {
        T* found = object.GetComponent<T>();
        if (!found)
            throw FieldError("object '" + path + "' has no component of the referenced type");
        return found;
    }
}

// References are object paths from the root of the file ("Rink/Gates"); null is none.
template <typename T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* kName = "object path";
    static void Read(Ref<T>& out, const nlohmann::json& v, LoadContext& ctx)
    {
        if (v.is_null()) {
            out.Reset();
            return;
        }
        if (!v.is_string())
            ThrowExpected("an object path or null", v);
        const std::string path = v.get<std::string>();
        ctx.Later([&out, path, &ctx] { out = ResolveReference<T>(ctx.FindObject(path), path); });
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kName = "array";
    static void Read(std::vector<T>& out, const nlohmann::json& v, LoadContext& ctx)
    {
        if (!v.is_array())
            ThrowExpected("an array", v);
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldTraits<T>::Read(out[i], v[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
};

} // namespace platform
