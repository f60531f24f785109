#include "app/GameSession.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include "app/Autopilot.h"
#include "app/BodyTrace.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/GameSounds.h"
#include "app/GoalClip.h"
#include "app/SceneWatcher.h"
#include "app/SessionFile.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"
#include "app/TempFolder.h"
#include "platform/audio/RecordingAudio.h"
#ifndef __EMSCRIPTEN__
#include "platform/audio/SdlAudio.h"
#endif
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/BoundedFile.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/services/MessageText.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreBatch.h"
#include "platform/ui/ClickTarget.h"

namespace fs = std::filesystem;

// Feeds the script's steps to the engine at the start of each frame, in file
// order, once the frame's unscaled time has reached them.
class ScriptPlayer {
public:
    ScriptPlayer(platform::Engine& engine, const InputScript& script, std::string file)
        : engine_(engine), script_(script), file_(std::move(file))
    {
    }

    void QueueDue()
    {
        const double now = engine_.Clock().UnscaledTime();
        for (; next_ < script_.steps.size() && script_.steps[next_].t <= now + 1e-9; ++next_) {
            const InputScript::Step& step = script_.steps[next_];
            platform::Input& input = engine_.Input();
            if (!step.button.empty()) {
                std::string why;
                const auto centre = platform::ClickTarget(engine_.ActiveScene(), step.button, why);
                if (!centre)
                    throw StepError(file_ + ": event " + std::to_string(next_) + " (click \"" + platform::Shown(step.button) +
                                    "\"): " + why);
                input.Queue({platform::PointerEvent::Type::Down, *centre});
                input.Queue({platform::PointerEvent::Type::Up, *centre});
                continue;
            }
            input.Queue(step.pointer);
        }
    }

private:
    platform::Engine& engine_;
    const InputScript& script_;
    std::string file_;
    std::size_t next_ = 0;
};

namespace {

// How much of the session's record stays in memory: everything for a report,
// the latest for the line a headless run prints at its end and for the
// browser's probe, nothing for a player's session in a window.
platform::Keep RecordKept(const CommandLine& line)
{
    if (!line.reportFile.empty())
        return platform::Keep::Everything;
#ifdef __EMSCRIPTEN__
    return platform::Keep::Latest;
#else
    return line.headless ? platform::Keep::Latest : platform::Keep::Nothing;
#endif
}

// The script's saved values go in as one unit: a run never starts from half of them.
void WritePrefs(platform::PreferenceStore& store, const InputScript& script)
{
    const platform::StoreBatch batch(store);
    for (const auto& [key, value] : script.prefs) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.SetInt(key, *i);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

// The debugging aids a scene keeps hidden (the level selector), shown before
// the scene's objects come to life.
void ShowDebugObjects(platform::Scene& scene)
{
    std::vector<platform::SceneObject*> stack(scene.Roots().rbegin(), scene.Roots().rend());
    while (!stack.empty()) {
        platform::SceneObject* object = stack.back();
        stack.pop_back();
        if (object->CompareTag("Debug"))
            object->SetActive(true);
        for (platform::Transform* child : object->Transform().Children())
            stack.push_back(&child->Object());
    }
}

// What a replay plays: the recording's seed, first scene, screen and debug
// aids in place of the flags', and its prefs and steps in place of --input.
CommandLine ForReplay(CommandLine line, const SessionFile& session)
{
    line.seed = session.seed.value_or(line.seed);
    line.scene = session.scene.value_or("");
    if (session.screen) {
        line.width = session.screen->width;
        line.height = session.screen->height;
    }
    if (session.safeArea)
        line.safeArea = *session.safeArea;
    line.debug = session.debug;
    line.inputFile.clear();
    return line;
}

// A replay starts from the recorded store alone: a scratch folder, or the
// one given if it holds no store yet.
std::string ReplayDataDir(const CommandLine& line, std::unique_ptr<TempFolder>& scratch)
{
    if (line.dataDir.empty()) {
        scratch = std::make_unique<TempFolder>();
        return scratch->Path().string();
    }
    std::error_code error;
    if (fs::exists(fs::path(line.dataDir) / "prefs.sqlite", error))
        throw std::runtime_error(line.dataDir + ": a replay starts from the recorded store alone, but this data "
                                                "folder already holds one (prefs.sqlite); give an empty folder");
    return line.dataDir;
}

// Replays, input scripts and the built-in player are the desktop build's
// tools: the page never asks for them, so they stay out of its download.
#ifdef __EMSCRIPTEN__
[[noreturn]] void DesktopOnly(const std::string& what)
{
    throw std::runtime_error(what + " is played with the desktop build (hockey --help)");
}
#endif

std::unique_ptr<SessionFile> ReadReplay(const std::string& file)
{
    if (file.empty())
        return nullptr;
#ifdef __EMSCRIPTEN__
    DesktopOnly(file + ": a recorded session");
#else
    return std::make_unique<SessionFile>(SessionFile::Read(file));
#endif
}

InputScript ReadScript(const std::string& file)
{
    if (file.empty())
        return InputScript{};
#ifdef __EMSCRIPTEN__
    DesktopOnly(file + ": an input script");
#else
    return InputScript::Read(file);
#endif
}

std::unique_ptr<Autopilot> StartAutopilot([[maybe_unused]] platform::Engine& engine, const CommandLine& line)
{
    if (!line.autoplay)
        return nullptr;
#ifdef __EMSCRIPTEN__
    DesktopOnly("--autoplay");
#else
    return std::make_unique<Autopilot>(engine, line.seed, !line.arcadeOnly);
#endif
}

} // namespace

GameSession::GameSession(const CommandLine& given, const std::string& executable)
    : GameSession(given, executable, ReadReplay(given.replayFile))
{
}

GameSession::GameSession(const CommandLine& given, const std::string& executable, std::unique_ptr<SessionFile> replay)
    : replayFile_(std::move(replay)),
      line_(replayFile_ ? ForReplay(given, *replayFile_) : given),
      script_(replayFile_ ? replayFile_->script : ReadScript(line_.inputFile)),
      dataDir_(replayFile_ ? ReplayDataDir(line_, scratch_)
               : line_.dataDir.empty() ? DataFolders::UserData()
                                       : line_.dataDir),
      assetsDir_(line_.assetsDir.empty() ? DataFolders::GameAssets(executable) : line_.assetsDir)
{
    const CommandLine& line = line_;
    // The data folder, then the engine over its store, analytics and log.
    std::error_code error;
    fs::create_directories(dataDir_, error);
    if (error)
        throw std::runtime_error(dataDir_ + ": cannot create the data folder: " + error.message());

    platform::EngineSettings settings;
    settings.storePath = (fs::path(dataDir_) / "prefs.sqlite").string();
    settings.analyticsPath = (fs::path(dataDir_) / "analytics.jsonl").string();
    settings.assetsDir = assetsDir_;
    settings.seed = line.seed;
    // Before the engine opens the store, so that what it says about the save reaches both.
    settings.logSinks.push_back([this, logFile = platform::BoundedFile((fs::path(dataDir_) / "hockey.log").string())](
                                    platform::Log::Level level, const std::string& text) mutable {
        const bool error = level == platform::Log::Level::Error;
        logFile.Append({error ? "error: " : "", text, "\n"});
        if (error && loggedErrors_.size() < kMostLoggedErrors)
            loggedErrors_.push_back(platform::OneLine(text));
        else if (error)
            ++loggedErrorsLeftOut_;
    });
    engine_ = std::make_unique<platform::Engine>(settings);
    // How much the run keeps, its screen, and the stored values a script starts from.
    const platform::Keep keep = RecordKept(line);
    engine_->Journal().SetKeep(keep);
    engine_->Log().SetKeep(keep);
    if (auto* analytics = dynamic_cast<platform::FileAnalytics*>(&engine_->Analytics()))
        analytics->SetKeep(keep);
    engine_->Input().SetScreenSize(line.width, line.height);
    engine_->Input().SetSafeArea(line.safeArea);
    WritePrefs(engine_->Store(), script_);
#ifndef __EMSCRIPTEN__
    // A browser lets a page sound only after a touch: its page opens the device then (app/web).
    if (!line.clipFile.empty())
        engine_->SetAudio(std::make_unique<platform::RecordingAudio>(engine_->Log(), GoalClip::kSampleRate));
    else if (!line.headless)
        engine_->SetAudio(platform::SdlAudio::Open(engine_->Log()));
#endif
    sounds_ = std::make_unique<GameSounds>(*engine_);

    // The debug objects shown on every load, then what drives the session and
    // what watches it: the input script or a replay, the autopilot, the trace.
    if (line.debug)
        engine_->Scenes().OnSceneLoaded.Add([](platform::Scene& scene) { ShowDebugObjects(scene); });
    player_ = std::make_unique<ScriptPlayer>(*engine_, script_, replayFile_ ? line.replayFile : line.inputFile);
    if (replayFile_) {
        replay_ = std::make_unique<SessionReplay>(*engine_, std::move(replayFile_->frames));
        if (replayFile_->truncated)
            std::cerr << "hockey: " << line.replayFile << ": the last line was cut short; the replay ends a frame before it\n";
    }
    engine_->OnFrameStart.Add([this] { player_->QueueDue(); });
    autopilot_ = StartAutopilot(*engine_, line);
    if (autopilot_)
        engine_->OnFrameStart.Add([this] { autopilot_->QueueDue(); });
    if (!line.traceFile.empty())
        trace_ = std::make_unique<BodyTrace>(*engine_, line.traceFile);
}

// The log's errors go to standard error as the session ends, so that a run
// stopped by an error prints that one line alone (hockey.log keeps the rest).
GameSession::~GameSession()
{
    if (std::uncaught_exceptions() > 0)
        return;
    for (const std::string& text : loggedErrors_)
        std::cerr << "hockey: " << text << '\n';
    if (loggedErrorsLeftOut_ > 0)
        std::cerr << "hockey: " << loggedErrorsLeftOut_ << " more errors in " << dataDir_ << "/hockey.log\n";
}

void GameSession::LoadFirstScene()
{
    // A window sets its own screen first; a replay keeps the recorded one.
    if (replay_)
        engine_->Input().SetScreenSize(line_.width, line_.height);
    StartRecording();
    if (line_.scene.empty())
        engine_->Scenes().LoadNow(0);
    else
        engine_->Scenes().LoadNow(line_.scene);
#ifndef __EMSCRIPTEN__
    // A page's files never change under it: the browser build leaves the watcher out.
    if (line_.watch)
        watcher_ = std::make_unique<SceneWatcher>(*engine_);
#endif
}

void GameSession::StartRecording()
{
    const SessionRecorder::Start start{line_.seed, line_.scene, line_.debug};
    if (!line_.recordFile.empty()) {
        recorder_ = std::make_unique<SessionRecorder>(*engine_, line_.recordFile, start);
        return;
    }
    // The player's own sessions, not replays, screenshots or headless runs
    // (those can be run again as they are).
    if (line_.headless || replay_ || !line_.screenshotFile.empty())
        return;
    const fs::path last = fs::path(dataDir_) / kLastSession;
    std::error_code error;
    if (fs::exists(last, error))
        fs::rename(last, fs::path(dataDir_) / kPreviousSession, error);
    try {
        recorder_ = std::make_unique<SessionRecorder>(*engine_, last.string(), start, kKeptSessionBytes);
    } catch (const std::runtime_error& e) {
        engine_->Log().Error(std::string(e.what()) + "; this session is not kept");  // the game plays on all the same
    }
}

void GameSession::Frame(double realSeconds)
{
    if (Replaying()) {
        replay_->Frame();
        return;
    }
#ifndef __EMSCRIPTEN__
    if (watcher_)
        watcher_->Poll();
#endif
    // Whole microseconds: a recording writes each frame time in a few digits
    // and gives the replay exactly the same number.
    engine_->Frame(realSeconds < 0.0 ? realSeconds : std::round(realSeconds * 1e6) / 1e6);
}

bool GameSession::Replaying() const { return replay_ && replay_->Playing(); }
bool GameSession::ReplayHasFrames() const { return replay_ && replay_->HasFrames(); }
double GameSession::NextReplaySeconds() const { return replay_ ? replay_->NextSeconds() : -1.0; }
std::string GameSession::RecordFile() const { return recorder_ ? recorder_->File() : std::string(); }
