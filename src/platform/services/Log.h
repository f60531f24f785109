#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine's log: informational and error lines in the order written. Lines
// are kept in memory (tests and the headless report read them back) and passed
// on to every sink (the console, a file in the data folder).
class Log {
public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    void Info(std::string_view line);
    void Error(std::string_view line);

    const std::vector<std::string>& Lines() const { return lines_; }
    // A long session that writes no report keeps only the latest lines in
    // memory (0: all of them); sinks still get every line.
    void KeepLast(std::size_t count) { keepLast_ = count; }
    void Clear() { lines_.clear(); }
    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

private:
    void Write(Level level, std::string_view line);

    std::vector<std::string> lines_;
    std::vector<Sink> sinks_;
    std::size_t keepLast_ = 0;
};

} // namespace platform
