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

// A scene entry that places a template, written out in full so that a
// scenario can change its parts; the entry's own name and pose stay.
inline void WriteOutTemplate(nlohmann::json& object, const std::filesystem::path& templates)
{
    if (!object.contains("template"))
        return;
    const std::filesystem::path file = templates / (object["template"].get<std::string>() + ".json");
    nlohmann::json copy = nlohmann::json::parse(std::ifstream(file));
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
        if (object.contains(key))
            copy[key] = object[key];
    object = copy;
}

// The root object of that name in a scene document, its template written out.
inline nlohmann::json& Root(nlohmann::json& scene, const std::string& name)
{
    for (auto& object : scene["objects"])
        if (object["name"] == name) {
            WriteOutTemplate(object, std::filesystem::path(HOCKEY_SOURCE_ASSETS) / "templates");
            return object;
        }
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
