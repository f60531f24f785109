#pragma once
#include <string>
#include <nlohmann/json.hpp>

namespace scenario {

// Reads the "screen" part of a report: what was shown when the run ended.
struct ScreenReport {
    const nlohmann::ordered_json& screen;

    // The text of the shown label at the object path, or null.
    const nlohmann::ordered_json* Text(const std::string& path) const
    {
        for (const auto& t : screen["texts"])
            if (t["object"] == path)
                return &t["text"];
        return nullptr;
    }
    // Whether any shown label lies at or below the object path.
    bool Shows(const std::string& path) const
    {
        for (const auto& t : screen["texts"])
            if (t["object"].get<std::string>().rfind(path, 0) == 0)
                return true;
        return false;
    }
    bool HasButton(const std::string& path) const
    {
        for (const auto& b : screen["buttons"])
            if (b["object"] == path)
                return true;
        return false;
    }
};

} // namespace scenario
