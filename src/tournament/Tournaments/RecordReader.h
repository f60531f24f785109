#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

namespace Tournaments {

// Reads the fields of one stored record out of a JSON object: keys match
// without regard to case (a later match overrides an earlier one), keys that
// match no field are ignored, and every value's type is checked before it is
// taken. A value that does not fit throws Failure naming the field's path; the
// records' FromJson catch it, so nothing throws past them.
class RecordReader {
public:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The most text a stored record may hold.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // The JSON value of a whole text; Failure with the parser's reason if the
    // text is not JSON, is longer than kMaxBytes or nests too deep.
    static nlohmann::ordered_json Parse(std::string_view text);

    // value must be an object; path names it in messages ("TeamsInGroup[2]").
    RecordReader(const nlohmann::ordered_json& value, std::string path);

    // The value of the last key equal to name without regard to case, or nullptr.
    const nlohmann::ordered_json* Find(std::string_view name) const;

    // A 32-bit integer field; 0 when no key matches.
    std::int32_t Int(std::string_view name) const;
    std::int32_t IntIn(std::string_view name, std::int32_t min, std::int32_t max) const;

    // A list of 32-bit integers; none when no key matches. A null list is refused.
    std::optional<std::vector<std::int32_t>> IntList(std::string_view name) const;

    // A list of records, each element read by read(elementValue, elementPath).
    // The list must be there and must not be null: nothing can run without it.
    template <class Read>
    auto Records(std::string_view name, Read read) const
    {
        using Record = decltype(read(std::declval<const nlohmann::ordered_json&>(), std::string()));
        const std::string path = FieldPath(name);
        const nlohmann::ordered_json& list = RequiredArray(name, path);
        std::vector<Record> records;
        records.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            records.push_back(read(list[i], path + "[" + std::to_string(i) + "]"));
        return records;
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& what);

private:
    std::string FieldPath(std::string_view name) const;
    const nlohmann::ordered_json& RequiredArray(std::string_view name, const std::string& path) const;
    static std::int32_t ToInt(const nlohmann::ordered_json& value, const std::string& path);

    const nlohmann::ordered_json& object_;
    std::string path_;
};

} // namespace Tournaments
