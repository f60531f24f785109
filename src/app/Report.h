#pragma once
#include <cstdint>
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace platform {
class Engine;
}

// The JSON report of a headless run: the journal's events, the analytics as
// sent, every log line, the preference store and what the screen shows at the end.
namespace Report {

nlohmann::ordered_json Build(platform::Engine& engine, std::uint32_t seed);
// Writes the report; throws std::runtime_error naming the file on failure.
void Write(const nlohmann::ordered_json& report, const std::string& file);

} // namespace Report
