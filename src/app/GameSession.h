#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace platform {
class Engine;
}

class ScriptPlayer;
class BodyTrace;
class SessionRecorder;
class SessionReplay;
class SceneWatcher;
class TempFolder;
struct SessionFile;
class Autopilot;
class GameSounds;

// A step of an input script that cannot be carried out (thrown from a frame).
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a run needs with or without a window: the data folder, the engine over
// its store, analytics and log file, the input script fed to the engine frame
// by frame, the autopilot when asked for, the game's sounds (through the
// audio device in a window, silent headless), the session's recording and,
// for --replay, the recorded session played again from a fresh data folder.
// Throws std::runtime_error (or LoadError) naming the file that is wrong.
class GameSession {
public:
    GameSession(const CommandLine& line, const std::string& executable);
    // A recorded session already read, played as --replay plays its file
    // (line.replayFile names it): so a program built for the browser, whose
    // game reads no recordings, can play one (bench/update).
    GameSession(const CommandLine& line, const std::string& executable, std::unique_ptr<SessionFile> replay);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::Engine& Engine() { return *engine_; }
    const std::string& AssetsDir() const { return assetsDir_; }
    // The seed played: --seed, or the replayed session's.
    std::uint32_t Seed() const { return line_.seed; }

    // The scene of --scene (or of the replayed session), else the loader
    // scene; the recording starts here.
    void LoadFirstScene();

    // One frame: the next recorded one while a replay lasts, else one of
    // realSeconds (negative: the virtual clock of headless runs). With
    // --watch, an edited scene is loaded again first.
    void Frame(double realSeconds);
    // A replay with recorded frames still to play.
    bool Replaying() const;
    // The recorded session has frames (else it is an input script, played as --input is).
    bool ReplayHasFrames() const;
    // The real length of the next recorded frame (negative: the virtual clock).
    double NextReplaySeconds() const;
    // The file the session is being recorded to (a clip is made from it); empty when none.
    std::string RecordFile() const;

    // In a window (and the browser) the data folder keeps the last session,
    // and the one before it, each at most kKeptSessionBytes long.
    static constexpr const char* kLastSession = "last-session.jsonl";
    static constexpr const char* kPreviousSession = "previous-session.jsonl";
    static constexpr std::uint64_t kKeptSessionBytes = 8u << 20;

private:
    void StartRecording();

    std::unique_ptr<SessionFile> replayFile_;
    const CommandLine line_;
    InputScript script_;
    std::unique_ptr<TempFolder> scratch_;
    std::string dataDir_;
    std::string assetsDir_;
    // The log's errors for standard error at the end; the engine's log writes
    // here until the engine is gone.
    static constexpr std::size_t kMostLoggedErrors = 100;
    std::vector<std::string> loggedErrors_;
    std::size_t loggedErrorsLeftOut_ = 0;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<GameSounds> sounds_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<SessionReplay> replay_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<SceneWatcher> watcher_;
    std::unique_ptr<BodyTrace> trace_;
};
