#include "game/Analytics.h"

#include "platform/engine/Engine.h"
#include "platform/services/AnalyticsService.h"

namespace {

// These strings are what the service receives; a value other than arcade is reported as
// tournament.
const char* Name(Analytics::LevelType type) { return type == Analytics::LevelType::arcade ? "arcade" : "tournament"; }
const char* Name(Analytics::LevelResult result) { return result == Analytics::LevelResult::win ? "win" : "lose"; }

void ReportAndSend(const platform::AnalyticsEvent& event)
{
    platform::AnalyticsService& service = platform::Engine::Current()->Analytics();
    // Reported first, so that the send already includes this event.
    service.Report(event);
    service.Send();
}

} // namespace

void Analytics::LevelStart(std::int32_t level, LevelType levelType)
{
    platform::AnalyticsEvent event{"level_start"};
    event.params["level_number"] = level;
    event.params["level_type"] = Name(levelType);
    ReportAndSend(event);
}

void Analytics::LevelFinish(std::int32_t level, LevelType levelType, LevelResult result)
{
    platform::AnalyticsEvent event{"level_finish"};
    event.params["level_number"] = level;
    event.params["level_type"] = Name(levelType);
    event.params["result"] = Name(result);
    ReportAndSend(event);
}
