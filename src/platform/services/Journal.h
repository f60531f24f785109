#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace platform {

class Clock;

// What happened in a run, in order, for the headless report: scene loads,
// time scale settings and the game's own events. Off unless enabled.
class Journal {
public:
    struct Entry {
        std::int64_t frame;
        double t;          // unscaled seconds since the run began
        double gameTime;   // scaled seconds since the run began
        std::string type;
        nlohmann::ordered_json fields;
    };

    explicit Journal(const Clock& clock) : clock_(clock) {}
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    // The double that prints as the float's shortest decimal form (0.2f as 0.2).
    static double Number(float value);

    void Record(const std::string& type, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    const std::vector<Entry>& Entries() const { return entries_; }
    // A long session that writes no report keeps only the latest entries (0: all).
    void KeepLast(std::size_t count) { keepLast_ = count; }

private:
    const Clock& clock_;
    bool enabled_ = false;
    std::vector<Entry> entries_;
    std::size_t keepLast_ = 0;
};

} // namespace platform
