#include "platform/services/Log.h"

#include <utility>

#include <algorithm>

namespace platform {

Log::Log() { MakeSpares(); }
Log::Log(std::vector<Sink> sinks) : sinks_(std::move(sinks)) { MakeSpares(); }

void Log::Info(std::string_view line) { Write(Level::Info, {line}); }
void Log::Info(std::initializer_list<std::string_view> parts) { Write(Level::Info, parts); }
void Log::Error(std::string_view line) { Write(Level::Error, {line}); }

void Log::SetKeep(Keep keep)
{
    keep_ = keep;
    KeepAsAsked(lines_, keep_, kLatestLines);
}

void Log::MakeSpares()
{
    spares_.resize(kSpareLines);
    for (std::string& spare : spares_)
        spare.reserve(kLineRoom);
    // Doubling keeps regrowth rare: 64 lines filling a capacity of 64 get room for 128.
    if (lines_.capacity() < lines_.size() + kSpareLines)
        lines_.reserve(std::max(2 * lines_.capacity(), lines_.size() + kSpareLines));
}

void Log::Write(Level level, std::initializer_list<std::string_view> parts)
{
    if (spares_.empty())
        MakeSpares();
    std::string& text = spares_.back();
    // May still hold a line that was not kept; clearing leaves its capacity.
    text.clear();
    for (const std::string_view part : parts)
        text.append(part);
    for (const Sink& sink : sinks_)
        sink(level, text);
    // A line not kept leaves its string for the next one.
    if (keep_ == Keep::Nothing)
        return;
    lines_.push_back(std::move(text));
    spares_.pop_back();
    // Under Latest, reaching 200 lines cuts the list to the newest 100.
    KeepAsAsked(lines_, keep_, kLatestLines);
}

} // namespace platform
