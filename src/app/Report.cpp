#include "app/Report.h"

#include <fstream>
#include <stdexcept>
#include <string_view>
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/services/OutputFile.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace Report {

namespace {

using Json = nlohmann::ordered_json;

// What the player sees at the end of the run: the shown labels, buttons and
// dropdowns of the active scene, in hierarchy order.
Json Screen(platform::Scene& scene)
{
    Json texts = Json::array();
    for (const platform::Text* text : scene.FindAll<platform::Text>())
        if (text->Enabled())
            texts.push_back({{"object", text->Object().Path()}, {"text", text->Content()}});
    Json buttons = Json::array();
    for (const platform::Button* button : scene.FindAll<platform::Button>())
        if (button->Enabled())
            buttons.push_back({{"object", button->Object().Path()}, {"interactable", button->IsInteractable()}});
    Json dropdowns = Json::array();
    for (const platform::Dropdown* dropdown : scene.FindAll<platform::Dropdown>()) {
        if (!dropdown->Enabled())
            continue;
        Json options = Json::array();
        for (const auto& option : dropdown->Options())
            options.push_back(option.text);
        dropdowns.push_back({{"object", dropdown->Object().Path()}, {"value", dropdown->Value()}, {"options", options}});
    }
    return {{"scene", scene.Name()}, {"texts", texts}, {"buttons", buttons}, {"dropdowns", dropdowns}};
}

Json Event(const platform::Journal::Entry& entry)
{
    Json e;
    e["frame"] = entry.frame;
    e["t"] = entry.t;
    e["game_time"] = entry.gameTime;
    e["type"] = std::string(entry.type);
    Json fields = entry.Fields();
    for (auto& [key, value] : fields.items())
        e[key] = std::move(value);
    return e;
}

// Writes the report piece by piece exactly as the whole document would be
// pretty-printed with an indent of two: each value printed on its own, its
// lines moved in to the depth where it stands.
class Writer {
public:
    explicit Writer(std::ostream& out) : out_(out) {}

    void Member(std::string_view key, const Json& value)
    {
        Key(key);
        Put(value, 1);
    }

    // An array member whose elements each(put) hands over one at a time.
    template <typename Each>
    void Array(std::string_view key, Each each)
    {
        Key(key);
        bool empty = true;
        each([&](const Json& element) {
            out_ << (empty ? "[\n    " : ",\n    ");
            empty = false;
            Put(element, 2);
        });
        out_ << (empty ? "[]" : "\n  ]");
    }

    void End() { out_ << "\n}\n"; }

private:
    void Key(std::string_view key)
    {
        out_ << (first_ ? "{\n  \"" : ",\n  \"") << key << "\": ";
        first_ = false;
    }

    // Saved strings and log lines may hold bytes that are not UTF-8 (an edited
    // store); they are written as U+FFFD rather than stopping the report.
    void Put(const Json& value, int depth)
    {
        const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
        const std::string indent(2 * static_cast<std::size_t>(depth), ' ');
        // A newline inside a string is written escaped, so every one here ends a line of the layout.
        std::size_t from = 0;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
            out_.write(text.data() + from, static_cast<std::streamsize>(at + 1 - from));
            out_ << indent;
            from = at + 1;
        }
        out_.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
    }

    std::ostream& out_;
    bool first_ = true;
};

} // namespace

void Write(platform::Engine& engine, std::uint32_t seed, const std::string& file)
{
    platform::OutputFile::Check(file, "the report");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    Writer report(out);
    const platform::Clock& clock = engine.Clock();
    report.Member("seed", seed);
    report.Member("frames", clock.FrameCount());
    report.Member("unscaled_time", clock.UnscaledTime());
    report.Array("events", [&](auto put) {
        for (const platform::Journal::Entry& entry : engine.Journal().Entries())
            put(Event(entry));
    });
    const auto* analytics = dynamic_cast<platform::FileAnalytics*>(&engine.Analytics());
    report.Array("analytics", [&](auto put) {
        if (analytics)
            for (const auto& sent : analytics->Sent())
                put({{"event", sent.name}, {"params", sent.params}});
    });
    report.Array("log", [&](auto put) {
        for (const std::string& line : engine.Log().Lines())
            put(line);
    });
    Json prefs = Json::object();
    for (const auto& [key, value] : engine.Store().All())
        std::visit([&, &key = key](const auto& v) { prefs[key] = v; }, value);
    report.Member("prefs", prefs);
    report.Member("screen", Screen(engine.ActiveScene()));
    report.End();
    out.close();
    if (!out)
        throw std::runtime_error(file + ": cannot write the report");
}

} // namespace Report
