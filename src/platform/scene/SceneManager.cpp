#include "platform/scene/SceneManager.h"

#include <filesystem>
#include "platform/core/Scene.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/services/MessageText.h"

namespace platform {

namespace fs = std::filesystem;

SceneManager::SceneManager(EngineServices& services)
    : services_(services), active_(std::make_unique<Scene>(services, "", -1))
{
}

// Defined here because unique_ptr needs the full Scene type to destroy it, and the header only
// declares it.
SceneManager::~SceneManager() = default;

void SceneManager::SetAssetsDir(const std::string& dir)
{
    assetsDir_ = dir;
    templates_.clear();
    const std::string file = (fs::path(dir) / "scenes" / "build.json").string();
    const nlohmann::json doc = SceneLoader::ReadJsonFile(file);
    const auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
    if (scenes == doc.end() || !scenes->is_array())
        throw LoadError(file + ": expected { \"scenes\": [ names in build order ] }");
    std::vector<std::string> build;
    for (const auto& name : *scenes) {
        if (!name.is_string() || name.get<std::string>().empty())
            throw LoadError(file + ": scene " + std::to_string(build.size()) + ": expected a scene name, got " +
                            JsonKind(name));
        build.push_back(name.get<std::string>());
    }
    if (build.empty())
        throw LoadError(file + ": the build lists no scenes; it needs at least the loader scene");
    build_ = std::move(build);
}

int SceneManager::IndexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name)
            return static_cast<int>(i);
    // A slip of the keyboard: say what there is to choose from.
    std::string names;
    for (const std::string& scene : build_)
        names += (names.empty() ? "" : ", ") + Shown(scene, 40);
    throw LoadError("no scene named \"" + Shown(name) + "\" in the build (" + assetsDir_ +
                    "/scenes/build.json); it has: " + Shown(names, 600));
}

// The index is not checked here: a bad one throws when the load is carried out, and so does an
// unknown name.
void SceneManager::LoadScene(int buildIndex) { pending_ = buildIndex; }
void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::PerformPendingLoad()
{
    if (!pending_)
        return;
    // Copied and cleared before loading, so a failed load is not tried again next frame, and a
    // LoadScene call made by a hook during this load is kept for the next one.
    const auto request = *pending_;
    pending_.reset();
    if (const int* index = std::get_if<int>(&request))
        Load(*index);
    else
        Load(IndexOf(std::get<std::string>(request)));
}

void SceneManager::LoadNow(int buildIndex) { Load(buildIndex); }
void SceneManager::LoadNow(const std::string& name) { Load(IndexOf(name)); }

void SceneManager::Load(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= SceneCount())
        throw LoadError("no scene with build index " + std::to_string(buildIndex) + " in the build (" + assetsDir_ +
                        "/scenes/build.json, " + std::to_string(SceneCount()) + " scenes)");
    const std::string& name = build_[static_cast<std::size_t>(buildIndex)];
    const std::string file = (fs::path(assetsDir_) / "scenes" / (name + ".json")).string();
    // Read and build the new scene before the old one goes, so that a broken
    // file fails before anything is destroyed.
    const nlohmann::json doc = SceneLoader::ReadJsonFile(file);
    auto scene = std::make_unique<Scene>(services_, name, buildIndex);
    SceneLoader loader(*this);
    std::set<std::string> placed;
    placing_ = &placed;
    std::vector<SceneObject*> roots;
    try {
        roots = loader.BuildScene(*scene, doc, file);
    } catch (...) {
        placing_ = nullptr;
        throw;
    }
    placing_ = nullptr;

    active_->Unload();
    active_ = std::move(scene);
    activeFile_ = file;
    placed_ = std::move(placed);
    OnSceneLoaded.Raise(*active_);
    InActiveScene([&] {
        for (SceneObject* root : roots)
            active_->Create(*root);
        active_->RunReady();
    });
}

void SceneManager::InActiveScene(const std::function<void()>& step) const
{
    // Components find what their scene lacks when they are created or first
    // run; the file they came from is known only here.
    try {
        step();
    } catch (const LoadError& e) {
        if (activeFile_.empty())
            throw;
        throw LoadError(activeFile_ + ": " + e.what());
    }
}

void SceneManager::Reload()
{
    std::vector<std::string> build = build_;
    std::map<std::string, Template> templates = templates_;
    try {
        SetAssetsDir(assetsDir_);
        Load(IndexOf(ActiveName()));
    } catch (const LoadError&) {
        build_ = std::move(build);
        templates_ = std::move(templates);
        throw;
    }
}

std::vector<std::string> SceneManager::SourceFiles() const
{
    std::vector<std::string> files{(fs::path(assetsDir_) / "scenes" / "build.json").string()};
    if (!activeFile_.empty())
        files.push_back(activeFile_);
    for (const std::string& name : placed_)
        files.push_back((fs::path(assetsDir_) / "templates" / (name + ".json")).string());
    return files;
}

const std::string& SceneManager::ActiveName() const { return active_->Name(); }
int SceneManager::ActiveIndex() const { return active_->BuildIndex(); }

Template SceneManager::GetTemplate(const std::string& name)
{
    if (placing_)
        placing_->insert(name);
    if (auto it = templates_.find(name); it != templates_.end())
        return it->second;
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        throw LoadError("bad template name \"" + Shown(name) + "\"");
    const std::string file = (fs::path(assetsDir_) / "templates" / (name + ".json")).string();
    auto data = std::make_shared<TemplateData>();
    data->name = name;
    data->file = file;
    data->root = SceneLoader::ReadJsonFile(file);
    templates_[name] = data;  // before the check, so a template that names itself does not recurse forever
    try {
        Scene scratch(services_, "", -1);
        SceneLoader(*this).BuildTemplate(scratch, *data);
    } catch (...) {
        templates_.erase(name);
        throw;
    }
    return data;
}

SceneObject& SceneManager::Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation)
{
    // prefab must not be null. Position and rotation replace the template's before Create, so the
    // object comes to life in its final place; the scale stays the template's.
    SceneObject& root = SceneLoader(*this).BuildTemplate(*active_, *prefab);
    root.Transform().SetPosition(position);
    root.Transform().SetRotation(rotation);
    active_->Create(root);
    return root;
}

} // namespace platform
