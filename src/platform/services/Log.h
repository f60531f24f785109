#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/services/Keep.h"

namespace platform {

// The engine's log: informational and error lines in the order written. Every
// line goes to every sink (the console, a file in the data folder); the lines
// stay in memory too (tests and the headless report read them back) unless
// the session keeps less.
class Log {
public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    void Info(std::string_view line);
    void Error(std::string_view line);

    const std::vector<std::string>& Lines() const { return lines_; }
    // Everything by default; Latest keeps about the last kLatestLines.
    void SetKeep(Keep keep);
    void Clear() { lines_.clear(); }
    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    static constexpr std::size_t kLatestLines = 100;

private:
    void Write(Level level, std::string_view line);

    std::vector<std::string> lines_;
    std::vector<Sink> sinks_;
    Keep keep_ = Keep::Everything;
};

} // namespace platform
