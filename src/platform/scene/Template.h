#pragma once
#include <memory>
#include <string>
#include <nlohmann/json.hpp>

namespace platform {

// A prefab: the description of one object tree, copied into the active scene
// by Engine::Instantiate.
struct TemplateData {
    std::string name;
    std::string file;
    nlohmann::json root;
};

using Template = std::shared_ptr<const TemplateData>;

} // namespace platform
