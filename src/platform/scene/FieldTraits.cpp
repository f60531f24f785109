#include "platform/scene/FieldTraits.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

std::string JsonKind(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.dump();
    case nlohmann::json::value_t::string: return "string " + value.dump();
    case nlohmann::json::value_t::array: return "an array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object: return "an object";
    // Signed, unsigned and floating-point numbers all end here.
    default: return "number " + value.dump();
    }
}

void ThrowExpected(const char* expected, const nlohmann::json& value)
{
    throw FieldError(std::string("expected ") + expected + ", got " + JsonKind(value));
}

void FieldTraits<bool>::Read(bool& out, const nlohmann::json& v, LoadContext&)
{
    if (!v.is_boolean())
        ThrowExpected("true or false", v);
    out = v.get<bool>();
}

template <typename T>
void FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::Read(
    T& out, const nlohmann::json& v, LoadContext&)
{
    // Tested first because is_number_integer() is also true for unsigned values. The parser stores
    // 300 as unsigned, so for an unsigned char it is compared with 255 and refused; 3.0 is a float
    // and fails both tests.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw FieldError("integer " + v.dump() + " is out of range");
        out = static_cast<T>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        // The i > 0 test keeps a negative value out of the unsigned comparison, where -1 would
        // turn into the largest 64-bit number and be refused even for an int.
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            throw FieldError("integer " + v.dump() + " is out of range");
        out = static_cast<T>(i);
    } else {
        ThrowExpected("an integer", v);
    }
}

// The reader's body is visible only in this file, so a type without an instantiation here would
// fail to link.
template struct FieldTraits<char>;
template struct FieldTraits<signed char>;
template struct FieldTraits<unsigned char>;
template struct FieldTraits<short>;
template struct FieldTraits<unsigned short>;
template struct FieldTraits<int>;
template struct FieldTraits<unsigned int>;
template struct FieldTraits<long>;
template struct FieldTraits<unsigned long>;
template struct FieldTraits<long long>;
template struct FieldTraits<unsigned long long>;

template <typename T>
void FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>>::Read(T& out, const nlohmann::json& v,
                                                                          LoadContext&)
{
    // Whole numbers pass too: 2 is read as 2.0.
    if (!v.is_number())
        ThrowExpected("a number", v);
    out = v.get<T>();
}

template struct FieldTraits<float>;
template struct FieldTraits<double>;
template struct FieldTraits<long double>;

void FieldTraits<std::string>::Read(std::string& out, const nlohmann::json& v, LoadContext&)
{
    if (!v.is_string())
        ThrowExpected("a string", v);
    out = v.get<std::string>();
}

void ReadFloats(float* out, int count, const nlohmann::json& v, const char* expected)
{
    // The length must match exactly. out points at the first of count floats in a row, so the
    // members of the vector and colour types must stay adjacent and in this order.
    if (!v.is_array() || v.size() != static_cast<std::size_t>(count))
        ThrowExpected(expected, v);
    for (int i = 0; i < count; ++i) {
        if (!v[i].is_number())
            ThrowExpected(expected, v);
        out[i] = v[i].get<float>();
    }
}

void FieldTraits<Vector2>::Read(Vector2& out, const nlohmann::json& v, LoadContext&)
{
    ReadFloats(&out.x, 2, v, "[x, y]");
}

void FieldTraits<Vector3>::Read(Vector3& out, const nlohmann::json& v, LoadContext&)
{
    ReadFloats(&out.x, 3, v, "[x, y, z]");
}

void FieldTraits<Color>::Read(Color& out, const nlohmann::json& v, LoadContext&)
{
    // Set first because the three-number form leaves alpha untouched: [1, 0.5, 0] becomes opaque.
    // Any other length goes to the four-number read, which reports it.
    out.a = 1.0f;
    if (v.is_array() && v.size() == 3)
        ReadFloats(&out.r, 3, v, "[r, g, b, a]");
    else
        ReadFloats(&out.r, 4, v, "[r, g, b, a]");
}

void FieldTraits<Quaternion>::Read(Quaternion& out, const nlohmann::json& v, LoadContext&)
{
    Vector3 degrees;
    ReadFloats(&degrees.x, 3, v, "[x, y, z] degrees");
    out = Euler(degrees);
}

void FieldTraits<Template>::Read(Template& out, const nlohmann::json& v, LoadContext& ctx)
{
    // Null clears the field. A name is looked up at once, unlike object references, which wait
    // until the whole tree is built.
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string())
        ThrowExpected("a template name", v);
    out = ctx.FindTemplate(v.get<std::string>());
}

std::optional<std::string> ReadObjectPath(const nlohmann::json& v)
{
    if (v.is_null())
        return std::nullopt;
    if (!v.is_string())
        ThrowExpected("an object path or null", v);
    return v.get<std::string>();
}

std::size_t ArrayLength(const nlohmann::json& v)
{
    // Far longer than any list a component keeps; a million materials would
    // take seconds to build.
    constexpr std::size_t kMostElements = 1000;
    if (!v.is_array())
        ThrowExpected("an array", v);
    if (v.size() > kMostElements)
        throw FieldError(std::to_string(v.size()) + " elements, more than the " + std::to_string(kMostElements) +
                         " a field may hold");
    return v.size();
}

// Does no bounds check: index must be below ArrayLength(v).
const nlohmann::json& ArrayElement(const nlohmann::json& v, std::size_t index) { return v[index]; }

} // namespace platform
