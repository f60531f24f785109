#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace platform {

// How a scene file value becomes a field of each supported type. Read() throws
// FieldError with what was expected; references are resolved through the
// context once every object of the file exists. The readers live in
// FieldTraits.cpp, so that describing a component does not parse the JSON
// library; a type's own reader is defined in its .cpp the same way.
template <typename T, typename Enable = void>
struct FieldTraits;

std::string JsonKind(const nlohmann::json& value);

[[noreturn]] void ThrowExpected(const char* expected, const nlohmann::json& value);

template <>
struct FieldTraits<bool> {
    static constexpr const char* kName = "bool";
    static void Read(bool& out, const nlohmann::json& v, LoadContext&);
};

// Defined for every built-in integer type.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* kName = "integer";
    static void Read(T& out, const nlohmann::json& v, LoadContext&);
};

// Defined for float, double and long double.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* kName = "number";
    static void Read(T& out, const nlohmann::json& v, LoadContext&);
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
    static void Read(std::string& out, const nlohmann::json& v, LoadContext&);
};

void ReadFloats(float* out, int count, const nlohmann::json& v, const char* expected);

template <>
struct FieldTraits<Vector2> {
    static constexpr const char* kName = "[x, y]";
    static void Read(Vector2& out, const nlohmann::json& v, LoadContext&);
};

template <>
struct FieldTraits<Vector3> {
    static constexpr const char* kName = "[x, y, z]";
    static void Read(Vector3& out, const nlohmann::json& v, LoadContext&);
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct FieldTraits<Color> {
    static constexpr const char* kName = "[r, g, b, a]";
    static void Read(Color& out, const nlohmann::json& v, LoadContext&);
};

// Rotations are Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static constexpr const char* kName = "[x, y, z] degrees";
    static void Read(Quaternion& out, const nlohmann::json& v, LoadContext&);
};

template <>
struct FieldTraits<Template> {
    static constexpr const char* kName = "template name";
    static void Read(Template& out, const nlohmann::json& v, LoadContext& ctx);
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

// The object path a reference names; nothing for null.
std::optional<std::string> ReadObjectPath(const nlohmann::json& v);

// References are object paths from the root of the file ("Rink/Gates"); null is none.
template <typename T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* kName = "object path";
    static void Read(Ref<T>& out, const nlohmann::json& v, LoadContext& ctx)
    {
        std::optional<std::string> path = ReadObjectPath(v);
        if (!path) {
            out.Reset();
            return;
        }
        ctx.Later([&out, path = *path, &ctx] { out = ResolveReference<T>(ctx.FindObject(path), path); });
    }
};

// The length of an array value (FieldError for anything else), and one element.
std::size_t ArrayLength(const nlohmann::json& v);
const nlohmann::json& ArrayElement(const nlohmann::json& v, std::size_t index);

template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kName = "array";
    static void Read(std::vector<T>& out, const nlohmann::json& v, LoadContext& ctx)
    {
        const std::size_t length = ArrayLength(v);
        out.clear();
        out.resize(length);
        for (std::size_t i = 0; i < length; ++i) {
            try {
                FieldTraits<T>::Read(out[i], ArrayElement(v, i), ctx);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
};

} // namespace platform
