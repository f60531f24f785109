#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"

namespace platform {

class EngineServices;
class Scene;
class SceneObject;

// The build order of scenes (assets/scenes/build.json), single-scene loads by
// index or name carried out at the end of the frame, the active scene, and
// the templates that scenes spawn.
class SceneManager {
public:
    explicit SceneManager(EngineServices& services);
    ~SceneManager();

    // The folder holding scenes/ and templates/; reads scenes/build.json.
    void SetAssetsDir(const std::string& dir);
    const std::string& AssetsDir() const { return assetsDir_; }
    const std::vector<std::string>& BuildScenes() const { return build_; }
    int SceneCount() const { return static_cast<int>(build_.size()); }

    // Asks for a load at the end of the current frame; the last request wins.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    bool LoadPending() const { return pending_.has_value(); }
    // Carries out the requested load now (the engine's frame does it at the end).
    void PerformPendingLoad();
    // Loads at once: the first scene of a run, and tests.
    void LoadNow(int buildIndex);
    void LoadNow(const std::string& name);

    Scene& Active() const { return *active_; }
    const std::string& ActiveName() const;
    int ActiveIndex() const;

    // Reads the build list and the templates afresh and loads the active
    // scene again at once, by name: a level designer's edit seen in play. A
    // LoadError found before the old scene goes (a broken file, a scene no
    // longer in the build) keeps the build list, the templates and the
    // running scene as they were.
    void Reload();
    // What the active scene was made from: its file, the build list and the
    // files of the templates it placed, nested ones too.
    std::vector<std::string> SourceFiles() const;

    // A template by name (templates/NAME.json), read once and checked by
    // building it in a scratch scene; throws LoadError.
    Template GetTemplate(const std::string& name);
    SceneObject& Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation);

    // Runs a step of the active scene's hooks; a LoadError from it (a
    // component that finds its scene incomplete) comes out naming the file.
    void InActiveScene(const std::function<void()>& step) const;

    // Raised when a scene has replaced the old one, before its objects' hooks
    // run, so that what they report comes after the load in the journal.
    Event<Scene&> OnSceneLoaded;

private:
    void Load(int buildIndex);
    int IndexOf(const std::string& name) const;

    EngineServices& services_;
    std::string assetsDir_;
    std::vector<std::string> build_;
    std::unique_ptr<Scene> active_;
    std::string activeFile_;  // empty for the blank scene before the first load
    std::optional<std::variant<int, std::string>> pending_;
    std::map<std::string, Template> templates_;
    std::set<std::string> placed_;             // the templates the active scene was built with
    std::set<std::string>* placing_ = nullptr;  // while a scene is built: the templates it asks for
};

} // namespace platform
