#include "platform/services/Log.h"

namespace platform {

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::SetKeep(Keep keep)
{
    keep_ = keep;
    KeepAsAsked(lines_, keep_, kLatestLines);
}

void Log::Write(Level level, std::string_view line)
{
    std::string text(line);
    for (const Sink& sink : sinks_)
        sink(level, text);
    if (keep_ == Keep::Nothing)
        return;
    lines_.push_back(std::move(text));
    KeepAsAsked(lines_, keep_, kLatestLines);
}

} // namespace platform
