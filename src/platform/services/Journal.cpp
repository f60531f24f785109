#include "platform/services/Journal.h"

#include "platform/services/KeepLast.h"

#include <cstdio>
#include <cstdlib>
#include "platform/core/Clock.h"

namespace platform {

double Journal::Number(float value)
{
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return std::strtod(text, nullptr);
}

void Journal::Record(const std::string& type, nlohmann::ordered_json fields)
{
    if (!enabled_)
        return;
    entries_.push_back({clock_.FrameCount(), clock_.UnscaledTime(), clock_.GameTime(), type, std::move(fields)});
    DropOldest(entries_, keepLast_);
}

} // namespace platform
