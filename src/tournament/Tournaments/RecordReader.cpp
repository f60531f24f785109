#include "tournament/Tournaments/RecordReader.h"
#include <limits>

namespace Tournaments {

namespace {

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

// Reads through a text only to see how deep it nests, stopping where it goes
// too deep; it builds nothing.
class DepthCheck : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    bool TooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Deeper(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Shallower(); }
    bool start_array(std::size_t) override { return Deeper(); }
    bool end_array() override { return Shallower(); }
    // The real parse that follows tells what is wrong.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Deeper()
    {
        tooDeep_ = ++depth_ >= maxDepth_;
        return !tooDeep_;
    }
    bool Shallower()
    {
        --depth_;
        return true;
    }

    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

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
    // depth is read first, apart, since the parser's own filter looks again
    // at a whole array at the end of each object in it.
    constexpr int maxDepth = 16;
    DepthCheck depth(maxDepth);
    nlohmann::ordered_json::sax_parse(text, &depth);
    if (depth.TooDeep())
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
    if (!value.is_object())
        Fail(path_, std::string("expected an object, found ") + value.type_name());
}

const nlohmann::ordered_json* RecordReader::Find(std::string_view name) const
{
    const nlohmann::ordered_json* found = nullptr;
    for (const auto& [key, value] : object_.items())
        if (EqualIgnoringCase(key, name))
            found = &value;
    return found;
}

std::int32_t RecordReader::Int(std::string_view name) const
{
    const nlohmann::ordered_json* value = Find(name);
    return value ? ToInt(*value, FieldPath(name)) : 0;
}

std::int32_t RecordReader::IntIn(std::string_view name, std::int32_t min, std::int32_t max) const
{
    const std::int32_t value = Int(name);
    if (value < min || value > max)
        Fail(FieldPath(name), std::to_string(value) + " is outside " + std::to_string(min) + " .. " +
                                  std::to_string(max));
    return value;
}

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
    if (value.is_number_float())
        Fail(path, value.dump() + " is not an integer");
    Fail(path, std::string("expected an integer, found ") + value.type_name());
}

} // namespace Tournaments
