#include "app/SceneWatcher.h"

#include <memory>
#include <nlohmann/json.hpp>
#include "platform/engine/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateData.h"
#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {

// Characters on one line of the error banner: the line is cut at spaces to fit.
constexpr std::size_t kBannerColumns = 52;
constexpr int kBannerFontSize = 15;
constexpr int kBannerLineHeight = 20;

// The error across the top of the screen, above every other canvas: a dark
// strip and the message in as many lines as it takes.
nlohmann::json Banner(const std::string& text)
{
    std::vector<std::string> lines{""};
    std::string word;
    auto place = [&] {
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > kBannerColumns)
            lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        word.clear();
    };
    for (const char c : text) {
        if (c == ' ')
            place();
        else
            word += c;
    }
    place();
    const int height = static_cast<int>(lines.size()) * kBannerLineHeight + 16;
    nlohmann::json strip = {
        {"name", "Strip"},
        {"components",
         {{{"type", "RectTransform"}, {"_anchorMin", {0, 1}}, {"_anchorMax", {1, 1}}, {"_pivot", {0.5, 1}},
           {"_sizeDelta", {0, height}}},
          {{"type", "Image"}, {"_color", {0.35, 0.02, 0.02, 0.95}}, {"_raycastTarget", false}}}},
        {"children", nlohmann::json::array()}};
    for (std::size_t i = 0; i < lines.size(); ++i)
        strip["children"].push_back(
            {{"name", "Line" + std::to_string(i)},
             {"components",
              {{{"type", "RectTransform"}, {"_anchorMin", {0, 1}}, {"_anchorMax", {1, 1}}, {"_pivot", {0.5, 1}},
                {"_anchoredPosition", {0, -8 - static_cast<int>(i) * kBannerLineHeight}},
                {"_sizeDelta", {-16, kBannerLineHeight}}},
               {{"type", "Text"}, {"_text", lines[i]}, {"_fontSize", kBannerFontSize}, {"_color", {1, 1, 1}},
                {"_alignment", "MiddleLeft"}}}}});
    return {{"name", "WatchError"},
            {"components",
             {{{"type", "Canvas"}, {"_scaleWithScreenSize", true}, {"_referenceResolution", {540, 960}},
               {"_sortOrder", 1000}}}},
            {"children", {strip}}};
}

} // namespace

SceneWatcher::SceneWatcher(platform::Engine& engine) : engine_(engine)
{
    engine_.Scenes().OnSceneLoaded.Add(this, &SceneWatcher::Scenes_OnSceneLoaded);
    Watch(false);
    engine_.Log().Info("watch: " + std::to_string(files_.size()) + " files of " + engine_.Scenes().ActiveName());
}

SceneWatcher::~SceneWatcher() { engine_.Scenes().OnSceneLoaded.Remove(this, &SceneWatcher::Scenes_OnSceneLoaded); }

void SceneWatcher::Scenes_OnSceneLoaded(platform::Scene&)
{
    sceneChanged_ = true;
    banner_ = nullptr;  // went with the old scene
}

SceneWatcher::Seen SceneWatcher::Look(const std::string& file)
{
    std::error_code ec;
    Seen seen;
    seen.written = fs::last_write_time(file, ec);
    if (ec)
        return {};
    seen.size = fs::file_size(file, ec);
    seen.exists = !ec;
    return seen;
}

void SceneWatcher::Watch(bool everything)
{
    files_.clear();
    const platform::SceneManager& scenes = engine_.Scenes();
    for (const std::string& file : scenes.SourceFiles())
        files_[file] = Look(file);
    if (!everything)
        return;
    // After a broken edit the scene's own list may be wrong (a template it
    // now names, made only later): any scene or template file may mend it.
    for (const char* folder : {"scenes", "templates"}) {
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(scenes.AssetsDir()) / folder, ec))
            if (entry.path().extension() == ".json")
                files_[entry.path().string()] = Look(entry.path().string());
    }
}

bool SceneWatcher::Changed() const
{
    for (const auto& [file, seen] : files_)
        if (!(Look(file) == seen))
            return true;
    return false;
}

void SceneWatcher::Poll()
{
    const auto now = std::chrono::steady_clock::now();
    if (sceneChanged_) {
        sceneChanged_ = false;
        if (!broken_)
            Watch(false);
    }
    if (now < nextLook_)
        return;
    nextLook_ = now + kPeriod;
    if (Changed())
        Reload();
}

void SceneWatcher::Reload()
{
    platform::SceneManager& scenes = engine_.Scenes();
    const std::string name = scenes.ActiveName();
    try {
        scenes.Reload();
    } catch (const platform::LoadError& e) {
        broken_ = true;
        Watch(true);
        const std::string text = std::string("watch: ") + e.what() + "; still playing the last good " + name;
        engine_.Log().Error(text);
        ShowError(text);
        return;
    }
    broken_ = false;
    sceneChanged_ = false;
    Watch(false);
    engine_.Log().Info("watch: reloaded " + name + " (" + std::to_string(scenes.Active().Roots().size()) +
                       " objects at the top)");
}

void SceneWatcher::ShowError(const std::string& text)
{
    platform::SceneManager& scenes = engine_.Scenes();
    if (banner_)
        scenes.Active().Destroy(*banner_);
    auto data = std::make_shared<platform::TemplateData>();
    data->name = "WatchError";
    data->file = "the watch's error banner";
    data->root = Banner(text);
    banner_ = &scenes.Instantiate(data, {}, platform::Identity());
}
