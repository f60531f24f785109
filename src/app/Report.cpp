#include "app/Report.h"

#include <fstream>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace Report {

namespace {

// What the player sees at the end of the run: the shown labels, buttons and
// dropdowns of the active scene, in hierarchy order.
nlohmann::ordered_json Screen(platform::Scene& scene)
{
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const platform::Text* text : scene.FindAll<platform::Text>())
        if (text->Enabled())
            texts.push_back({{"object", text->Object().Path()}, {"text", text->Content()}});
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (const platform::Button* button : scene.FindAll<platform::Button>())
        if (button->Enabled())
            buttons.push_back({{"object", button->Object().Path()}, {"interactable", button->IsInteractable()}});
    nlohmann::ordered_json dropdowns = nlohmann::ordered_json::array();
    for (const platform::Dropdown* dropdown : scene.FindAll<platform::Dropdown>()) {
        if (!dropdown->Enabled())
            continue;
        nlohmann::ordered_json options = nlohmann::ordered_json::array();
        for (const auto& option : dropdown->Options())
            options.push_back(option.text);
        dropdowns.push_back({{"object", dropdown->Object().Path()}, {"value", dropdown->Value()}, {"options", options}});
    }
    return {{"scene", scene.Name()}, {"texts", texts}, {"buttons", buttons}, {"dropdowns", dropdowns}};
}

} // namespace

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
    report["screen"] = Screen(engine.ActiveScene());
    return report;
}

void Write(const nlohmann::ordered_json& report, const std::string& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Saved strings and log lines may hold bytes that are not UTF-8 (an edited
    // store); they are written as U+FFFD rather than stopping the report.
    out << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.close();
    if (!out)
        throw std::runtime_error(file + ": cannot write the report");
}

} // namespace Report
