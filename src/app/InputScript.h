#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>
#include <nlohmann/json_fwd.hpp>

// A headless input script: preferences to write before the first scene, then
// timed pointer events and button clicks. Read() throws std::runtime_error
// with one line naming the file and the step.
struct InputScript {
    struct Step {
        enum class Type { Down, Move, Up, Click };
        double t = 0.0;
        Type type = Type::Down;
        float x = 0.0f;
        float y = 0.0f;
        std::string button;
    };

    std::vector<std::pair<std::string, std::variant<std::int32_t, std::string>>> prefs;
    std::vector<Step> steps;

    static InputScript Read(const std::string& file);
    static InputScript Parse(const nlohmann::json& doc, const std::string& file);
};
