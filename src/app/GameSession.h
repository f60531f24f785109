#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include "app/InputScript.h"

namespace platform {
class Engine;
}

struct CommandLine;
class ScriptPlayer;
class Autopilot;
class GameSounds;

// A step of an input script that cannot be carried out (thrown from a frame).
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a run needs with or without a window: the data folder, the engine over
// its store, analytics and log file, the input script fed to the engine frame
// by frame, the autopilot when asked for, and the game's sounds (through the
// audio device in a window, silent headless). Throws std::runtime_error (or
// LoadError) naming the file that is wrong.
class GameSession {
public:
    GameSession(const CommandLine& line, const std::string& executable);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::Engine& Engine() { return *engine_; }
    const std::string& DataDir() const { return dataDir_; }
    const std::string& AssetsDir() const { return assetsDir_; }

    // The scene of --scene, else the loader scene.
    void LoadFirstScene();

private:
    const CommandLine& line_;
    InputScript script_;
    std::string dataDir_;
    std::string assetsDir_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<GameSounds> sounds_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<Autopilot> autopilot_;
};
