#pragma once
#include <cstdint>
#include <string>

namespace platform {
class Engine;
}

// The JSON report of a headless run: the journal's events, the analytics as
// sent, every log line, the preference store and what the screen shows at the end.
namespace Report {

// Writes the report, event by event, so a long session's report takes no more
// memory than one event; throws std::runtime_error naming the file on failure.
void Write(platform::Engine& engine, std::uint32_t seed, const std::string& file);

} // namespace Report
