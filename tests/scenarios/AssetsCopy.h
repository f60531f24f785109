#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "scenarios/LevelAssets.h"

namespace scenario {

// A copy of the game's scenes and templates in a folder of the test's own,
// with its own build list and scenes changed as a scenario needs (a bot that
// stands aside, a scene the game's build does not list yet).
class AssetsCopy {
public:
    AssetsCopy(const std::filesystem::path& folder, const std::vector<std::string>& build) : dir_(folder / "assets")
    {
        namespace fs = std::filesystem;
        const fs::path source(HOCKEY_SOURCE_ASSETS);
        fs::create_directories(dir_);
        fs::copy(source / "scenes", dir_ / "scenes", fs::copy_options::recursive);
        fs::copy(source / "templates", dir_ / "templates", fs::copy_options::recursive);
        std::ofstream(dir_ / "scenes" / "build.json") << nlohmann::json({{"scenes", build}}).dump();
    }

    // Rewrites a scene file through an edit of its top-level objects.
    void EditScene(const std::string& scene, const std::function<void(nlohmann::json& objects)>& edit)
    {
        const std::filesystem::path file = dir_ / "scenes" / (scene + ".json");
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
        edit(doc["objects"]);
        std::ofstream(file) << doc.dump();
    }

    // The bot's controller off and the bot out of the way at the side of the rink.
    void StillBotAside(const std::string& scene)
    {
        EditScene(scene, [this](nlohmann::json& objects) {
            for (auto& object : objects) {
                if (object["name"] != "BotPlayer")
                    continue;
                WriteOutTemplate(object, dir_ / "templates");
                object["position"] = {5.0, 0.95, 5.0};
                for (auto& component : object["components"])
                    if (component["type"] == "BotPlayerControl")
                        component["enabled"] = false;
            }
        });
    }

    std::string Arg() const { return "--assets " + dir_.string(); }

private:
    std::filesystem::path dir_;
};

} // namespace scenario
