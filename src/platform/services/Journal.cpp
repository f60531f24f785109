#include "platform/services/Journal.h"

#include "platform/core/Clock.h"

namespace platform {

void Journal::Record(const std::string& type, nlohmann::ordered_json fields)
{
    if (!enabled_)
        return;
    entries_.push_back({clock_.FrameCount(), clock_.UnscaledTime(), clock_.GameTime(), type, std::move(fields)});
}

} // namespace platform
