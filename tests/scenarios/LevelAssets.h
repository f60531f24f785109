#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

namespace scenario {

// The game's own scene, as a document to change for one scenario.
inline nlohmann::json GameScene(const std::string& name)
{
    return nlohmann::json::parse(std::ifstream(std::filesystem::path(HOCKEY_SOURCE_ASSETS) / "scenes" / (name + ".json")));
}

// The root object of that name in a scene document.
inline nlohmann::json& Root(nlohmann::json& scene, const std::string& name)
{
    for (auto& object : scene["objects"])
        if (object["name"] == name)
            return object;
    throw std::runtime_error("no root object " + name + " in the scene");
}

// An assets folder for --assets: the game's templates and these scenes, in
// this build order.
inline std::string WriteAssets(const std::filesystem::path& folder,
                               const std::vector<std::pair<std::string, nlohmann::json>>& scenes)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder / "scenes");
    fs::copy(fs::path(HOCKEY_SOURCE_ASSETS) / "templates", folder / "templates", fs::copy_options::recursive);
    nlohmann::json build = {{"scenes", nlohmann::json::array()}};
    for (const auto& [name, scene] : scenes) {
        std::ofstream(folder / "scenes" / (name + ".json")) << scene.dump();
        build["scenes"].push_back(name);
    }
    std::ofstream(folder / "scenes" / "build.json") << build.dump();
    return folder.string();
}

} // namespace scenario
