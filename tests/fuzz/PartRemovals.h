#pragma once
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

// Every way to take one part out of a scene or template file: an object, one
// component of an object, or one reference a component holds (set to none).
// A level made without a part the game expects must still end cleanly.
class PartRemovals {
public:
    struct Removal {
        std::string what;  // "component 'Joystick' of 'Screens/Canvas/Joystick'"
        nlohmann::ordered_json::json_pointer at;
        bool erase;  // the array element at `at` goes; otherwise it is set to null
    };

    static std::vector<Removal> Of(const nlohmann::ordered_json& doc);
    static nlohmann::ordered_json Apply(nlohmann::ordered_json doc, const Removal& removal);
};
