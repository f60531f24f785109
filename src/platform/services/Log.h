#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>
#include "platform/services/Keep.h"

namespace platform {

// The engine's log: informational and error lines in the order written. Every
// line goes to every sink (the console, a file in the data folder); the lines
// stay in memory too (tests and the headless report read them back) unless
// the session keeps less.
//
// A line written in play costs no allocation: it is put together in a string
// made ahead, kSpareLines of them at a time with room for kLineRoom
// characters each, and the list of kept lines grows only with a new batch.
class Log {
public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    Log();
    // With its sinks from the start: they see the first line written.
    explicit Log(std::vector<Sink> sinks);

    void Info(std::string_view line);
    // A line of several parts ("GOAL by defender " and a name), joined in the
    // log's own storage.
    void Info(std::initializer_list<std::string_view> parts);
    void Error(std::string_view line);

    const std::vector<std::string>& Lines() const { return lines_; }
    // Everything by default; Latest keeps about the last kLatestLines.
    void SetKeep(Keep keep);
    void Clear() { lines_.clear(); }
    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    static constexpr std::size_t kLatestLines = 100;
    static constexpr std::size_t kSpareLines = 64;
    static constexpr std::size_t kLineRoom = 120;

private:
    void Write(Level level, std::initializer_list<std::string_view> parts);
    // Makes the next batch of lines ahead, and room to keep them.
    void MakeSpares();

    std::vector<std::string> lines_;
    std::vector<std::string> spares_;
    std::vector<Sink> sinks_;
    Keep keep_ = Keep::Everything;
};

} // namespace platform
