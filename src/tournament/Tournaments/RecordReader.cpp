#include "tournament/Tournaments/RecordReader.h"
#include <algorithm>
#include <limits>

namespace Tournaments {

namespace {

// Folds the ASCII letters A to Z alone, so the result does not depend on the locale.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// How deep a text's arrays and objects nest, counted up to limit: only the
// brackets outside strings count. Not JSON, it may count wrong; the parse that
// follows refuses it anyway.
int NestingDepth(std::string_view text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest >= limit)
                break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

nlohmann::ordered_json RecordReader::Parse(std::string_view text)
{
    // A real record is a few kilobytes; the bound keeps a damaged one from
    // costing every scene load the time to read megabytes.
    if (text.size() > kMaxBytes)
        throw Failure(std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
                      " a stored record may hold");
    // Stored records nest four deep (tournament, team list, team, id list).
    // Anything much deeper is refused before it is built: copying a deeply
    // nested value recurses once per level and would run out of stack. The
    // depth is counted first, apart, since the parser's own filter looks again
    // at a whole array at the end of each object in it.
    constexpr int maxDepth = 16;
    if (NestingDepth(text, maxDepth) >= maxDepth)
        throw Failure("nested deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        throw Failure(std::string("not valid JSON: ") + e.what());
    }
}

RecordReader::RecordReader(const nlohmann::ordered_json& value, std::string path)
    : object_(value), path_(std::move(path))
{
    // Failing uses path_, since the parameter has been moved from.
    if (!value.is_object())
        Fail(path_, std::string("expected an object, found ") + value.type_name());
}

// The last match wins: {"State": 1, "state": 2} gives 2. A field holding JSON null is found;
// nullptr means there is no such field.
const nlohmann::ordered_json* RecordReader::Find(std::string_view name) const
{
    const nlohmann::ordered_json* found = nullptr;
    for (const auto& [key, value] : object_.items())
        if (EqualIgnoringCase(key, name))
            found = &value;
    return found;
}

// A missing field reads as 0, but one holding null fails.
std::int32_t RecordReader::Int(std::string_view name) const
{
    const nlohmann::ordered_json* value = Find(name);
    return value ? ToInt(*value, FieldPath(name)) : 0;
}

std::int32_t RecordReader::IntIn(std::string_view name, std::int32_t min, std::int32_t max) const
{
    // A missing field counts as 0 here, so a range without 0 makes the field required.
    const std::int32_t value = Int(name);
    if (value < min || value > max)
        Fail(FieldPath(name), std::to_string(value) + " is outside " + std::to_string(min) + " .. " +
                                  std::to_string(max));
    return value;
}

// A missing list gives nullopt and an empty one an empty vector, so the caller can tell them
// apart. A bad element is named by its index, as in "[2]".
std::optional<std::vector<std::int32_t>> RecordReader::IntList(std::string_view name) const
{
    const nlohmann::ordered_json* list = Find(name);
    if (!list)
        return std::nullopt;
    const std::string path = FieldPath(name);
    if (!list->is_array())
        Fail(path, std::string("expected an array, found ") + list->type_name());
    std::vector<std::int32_t> values;
    values.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        values.push_back(ToInt((*list)[i], path + "[" + std::to_string(i) + "]"));
    return values;
}

void RecordReader::Fail(const std::string& path, const std::string& what)
{
    throw Failure(path + ": " + what);
}

std::string RecordReader::FieldPath(std::string_view name) const
{
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

// The result refers into the object being read and is not a copy.
const nlohmann::ordered_json& RecordReader::RequiredArray(std::string_view name,
                                                          const std::string& path) const
{
    const nlohmann::ordered_json* list = Find(name);
    if (!list)
        Fail(path, "missing");
    if (!list->is_array())
        Fail(path, std::string("expected an array, found ") + list->type_name());
    return *list;
}

std::int32_t RecordReader::ToInt(const nlohmann::ordered_json& value, const std::string& path)
{
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    // Must come before the signed test, which is true for unsigned numbers too:
    // 18446744073709551615 read as a signed 64-bit value would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > std::uint64_t(max))
            Fail(path, std::to_string(number) + " does not fit in a 32-bit integer");
        return std::int32_t(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max)
            Fail(path, std::to_string(number) + " does not fit in a 32-bit integer");
        return std::int32_t(number);
    }
    // A number written with a fraction is refused even when it is whole, so 4.0 fails.
    if (value.is_number_float())
        Fail(path, value.dump() + " is not an integer");
    Fail(path, std::string("expected an integer, found ") + value.type_name());
}

} // namespace Tournaments
