#include "platform/services/Log.h"

#include "platform/services/KeepLast.h"

namespace platform {

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::SetKeep(Keep keep)
{
    keep_ = keep;
    if (keep_ == Keep::Nothing)
        lines_.clear();
}

void Log::Write(Level level, std::string_view line)
{
    if (keep_ == Keep::Nothing) {
        const std::string text(line);
        for (const Sink& sink : sinks_)
            sink(level, text);
        return;
    }
    lines_.emplace_back(line);
    for (const Sink& sink : sinks_)
        sink(level, lines_.back());
    if (keep_ == Keep::Latest)
        DropOldest(lines_, kLatestLines);
}

} // namespace platform
