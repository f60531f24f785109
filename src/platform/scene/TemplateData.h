#pragma once
#include <string>
#include <nlohmann/json.hpp>
#include "platform/scene/Template.h"

namespace platform {

// What a template file holds, read once by the scene manager.
struct TemplateData {
    std::string name;
    std::string file;
    nlohmann::json root;
};

} // namespace platform
