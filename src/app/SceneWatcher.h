#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace platform {
class Engine;
class Scene;
class SceneObject;
}

// `--watch`: between frames, looks at the files the active scene was made
// from (its own, the templates it places, the build list) and loads the
// scene again when one of them changes, in the same engine, so the window,
// the store and the game's class-wide state stay. A broken edit leaves the
// last good scene playing, with its one-line error in the log and across
// the top of the screen, and the watch then takes in every scene and
// template file until a load works again.
class SceneWatcher {
public:
    explicit SceneWatcher(platform::Engine& engine);
    ~SceneWatcher();
    SceneWatcher(const SceneWatcher&) = delete;
    SceneWatcher& operator=(const SceneWatcher&) = delete;

    // Between frames; looks at the disk at most every kPeriod of real time.
    void Poll();

    static constexpr std::chrono::milliseconds kPeriod{200};

private:
    // A file as last seen; a missing file is seen too, so making it counts.
    struct Seen {
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Seen&) const = default;
    };
    static Seen Look(const std::string& file);
    void Watch(bool everything);
    bool Changed() const;
    void Reload();
    void ShowError(const std::string& text);
    void Scenes_OnSceneLoaded(platform::Scene& scene);

    platform::Engine& engine_;
    std::map<std::string, Seen> files_;
    bool broken_ = false;        // the last reload failed: every file counts
    bool sceneChanged_ = false;  // the game moved to another scene: watch its files
    platform::SceneObject* banner_ = nullptr;
    std::chrono::steady_clock::time_point nextLook_;
};
