#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/input/Input.h"

// A headless input script: preferences to write before the first scene, then
// timed pointer events and button clicks. Read() throws std::runtime_error
// with one line naming the file and the step.
struct InputScript {
    struct Step {
        double t = 0.0;
        platform::PointerEvent pointer{platform::PointerEvent::Type::Down, {0.0f, 0.0f}};
        std::string button;  // a click on this button's object; the pointer is unused then
    };

    std::vector<std::pair<std::string, std::variant<std::int32_t, std::string>>> prefs;
    std::vector<Step> steps;

    static InputScript Read(const std::string& file);
    static InputScript Parse(const nlohmann::json& doc, const std::string& file);
    // A "down", "move" or "up" step (or a recorded event) of a script or a
    // session file; "where" starts the message of what is wrong with it.
    static platform::PointerEvent ReadPointer(const nlohmann::json& step, const std::string& where);
    // Refuses a key of the step that is none of these, naming it after "where".
    static void OnlyKeys(const nlohmann::json& step, std::initializer_list<std::string_view> keys,
                         const std::string& where);
};
