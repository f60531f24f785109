#include "app/Report.h"

#include <fstream>
#include <stdexcept>
#include "platform/core/Engine.h"
#include "platform/services/FileAnalytics.h"
#include "platform/store/PreferenceStore.h"

namespace Report {

nlohmann::ordered_json Build(platform::Engine& engine, std::uint32_t seed)
{
    nlohmann::ordered_json report;
    const platform::Clock& clock = engine.Clock();
    report["seed"] = seed;
    report["frames"] = clock.FrameCount();
    report["unscaled_time"] = clock.UnscaledTime();

    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const auto& entry : engine.Journal().Entries()) {
        nlohmann::ordered_json e;
        e["frame"] = entry.frame;
        e["t"] = entry.t;
        e["game_time"] = entry.gameTime;
        e["type"] = entry.type;
        for (const auto& [key, value] : entry.fields.items())
            e[key] = value;
        events.push_back(std::move(e));
    }
    report["events"] = std::move(events);

    nlohmann::ordered_json analytics = nlohmann::ordered_json::array();
    if (auto* file = dynamic_cast<platform::FileAnalytics*>(&engine.Analytics()))
        for (const auto& sent : file->Sent())
            analytics.push_back({{"event", sent.name}, {"params", sent.params}});
    report["analytics"] = std::move(analytics);

    report["log"] = engine.Log().Lines();

    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : engine.Store().All())
        std::visit([&, &key = key](const auto& v) { prefs[key] = v; }, value);
    report["prefs"] = std::move(prefs);
    return report;
}

void Write(const nlohmann::ordered_json& report, const std::string& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << report.dump(2) << '\n';
    out.close();
    if (!out)
        throw std::runtime_error(file + ": cannot write the report");
}

} // namespace Report
