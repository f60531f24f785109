#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/MessageText.h"

namespace {

using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& what)
{
    throw std::runtime_error(file + ": " + what);
}

// Finite as a float too: a double past float range would become an infinite
// pixel, which a recording cannot write down.
float Pixel(const json& step, const char* key, const std::string& where)
{
    auto it = step.find(key);
    if (it == step.end() || !it->is_number() || !(std::fabs(it->get<double>()) <= std::numeric_limits<float>::max()))
        // Appended, not a literal + a temporary: g++ 12 at -O3 warns falsely (-Wrestrict).
        Fail(where, std::string("\"").append(key) + "\" must be a number of pixels, within a float's range");
    return it->get<float>();
}

} // namespace

void InputScript::OnlyKeys(const json& step, std::initializer_list<std::string_view> keys, const std::string& where)
{
    for (const auto& [key, value] : step.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Fail(where, "unknown key \"" + platform::Shown(key) + "\"");
}

platform::PointerEvent InputScript::ReadPointer(const json& step, const std::string& where)
{
    using Type = platform::PointerEvent::Type;
    auto type = step.find("type");
    const std::string name = type != step.end() && type->is_string() ? type->get<std::string>() : "";
    if (name != "down" && name != "move" && name != "up")
        Fail(where, "\"type\" must be \"down\", \"move\" or \"up\"");
    platform::PointerEvent event{name == "down" ? Type::Down : name == "move" ? Type::Move : Type::Up,
                                 {Pixel(step, "x", where), Pixel(step, "y", where)}};
    // Finger 2 is any finger but the first: it presses and lifts where it is
    // without taking the pointer along.
    if (auto finger = step.find("finger"); finger != step.end()) {
        if (*finger != 1 && *finger != 2)
            Fail(where, "\"finger\" must be 1 (the first finger, or the mouse) or 2 (any other finger)");
        event.movesPointer = *finger == 1;
    }
    return event;
}

InputScript InputScript::Read(const std::string& file)
{
    json doc;
    try {
        doc = platform::SceneLoader::ReadJsonFile(file);
    } catch (const platform::LoadError& e) {
        // Keeps the message but changes the type, so a file that cannot be loaded fails with the
        // same plain runtime_error as a wrong value found by Parse.
        throw std::runtime_error(e.what());
    }
    return Parse(doc, file);
}

InputScript InputScript::Parse(const json& doc, const std::string& file)
{
    InputScript script;
    if (!doc.is_object())
        Fail(file, "expected an object with \"prefs\" and \"events\"");
    for (const auto& [key, value] : doc.items())
        if (key != "prefs" && key != "events")
            Fail(file, "unknown key \"" + platform::Shown(key) + "\"");

    if (auto prefs = doc.find("prefs"); prefs != doc.end()) {
        if (!prefs->is_object())
            Fail(file, "\"prefs\" must be an object of integers and strings");
        for (const auto& [key, value] : prefs->items()) {
            if (value.is_string()) {
                script.prefs.emplace_back(key, value.get<std::string>());
            } else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max() &&
                       !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())) {
                script.prefs.emplace_back(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
            } else {
                Fail(file, "pref \"" + platform::Shown(key) + "\" must be a 32-bit integer or a string");
            }
        }
    }

    auto events = doc.find("events");
    if (events == doc.end())
        return script;
    if (!events->is_array())
        Fail(file, "\"events\" must be an array");
    for (std::size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        const std::string where = "event " + std::to_string(i);
        if (!e.is_object())
            Fail(file, where + ": expected an object");
        Step step;
        auto t = e.find("t");
        if (t == e.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0.0)
            Fail(file, where + ": \"t\" must be a number of seconds, 0 or more");
        step.t = t->get<double>();
        auto type = e.find("type");
        if (type != e.end() && *type == "click") {
            auto button = e.find("button");
            if (button == e.end() || !button->is_string() || button->get<std::string>().empty())
                Fail(file, where + ": a click needs \"button\", the name of a button's object");
            OnlyKeys(e, {"t", "type", "button"}, file + ": " + where);
            step.button = button->get<std::string>();
        } else if (type != e.end() && (*type == "down" || *type == "move" || *type == "up")) {
            OnlyKeys(e, {"t", "type", "x", "y", "finger"}, file + ": " + where);
            step.pointer = ReadPointer(e, file + ": " + where);
        } else {
            Fail(file, where + ": \"type\" must be \"down\", \"move\", \"up\" or \"click\"");
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}
