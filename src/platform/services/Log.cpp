#include "platform/services/Log.h"

#include "platform/services/KeepLast.h"

namespace platform {

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line)
{
    lines_.emplace_back(line);
    for (const Sink& sink : sinks_)
        sink(level, lines_.back());
    DropOldest(lines_, keepLast_);
}

} // namespace platform
