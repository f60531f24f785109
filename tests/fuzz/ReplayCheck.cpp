#include "fuzz/ReplayCheck.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// The report, its log lines with the data folder written as "DATA"; null when
// it does not read as a report.
json Readable(const std::string& text, const std::string& data)
{
    json report = json::parse(text, nullptr, false);
    if (!report.is_object() || !report.contains("log") || !report["log"].is_array())
        return nullptr;
    for (json& line : report["log"]) {
        if (!line.is_string())
            continue;
        std::string s = line.get<std::string>();
        for (std::size_t at = s.find(data); !data.empty() && at != std::string::npos; at = s.find(data, at + 4))
            s.replace(at, data.size(), "DATA");
        line = s;
    }
    return report;
}

} // namespace

std::string ReplayCheck::Difference(const std::string& recorded, const std::string& recordedData,
                                    const std::string& replayed, const std::string& replayedData)
{
    const json was = Readable(recorded, recordedData);
    const json is = Readable(replayed, replayedData);
    if (was.is_null())
        return "the recorded run's report does not read";
    if (is.is_null())
        return "the replay's report does not read";
    for (const auto& [key, value] : was.items())
        if (!is.contains(key) || is[key] != value)
            return "the replay's " + key + " differs";
    for (const auto& [key, value] : is.items())
        if (!was.contains(key))
            return "the replay's report has " + key + " besides";
    return "";
}
