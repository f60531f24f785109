#include "app/GameSession.h"

#include <filesystem>
#include <iostream>
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "game/GameSounds.h"
#ifndef __EMSCRIPTEN__
#include "platform/audio/SdlMixerAudio.h"
#endif
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/BoundedFile.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"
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
        using Type = InputScript::Step::Type;
        const double now = engine_.Clock().UnscaledTime();
        for (; next_ < script_.steps.size() && script_.steps[next_].t <= now + 1e-9; ++next_) {
            const InputScript::Step& step = script_.steps[next_];
            platform::Input& input = engine_.Input();
            if (step.type == Type::Click) {
                std::string why;
                const auto centre = platform::ClickTarget(engine_.ActiveScene(), step.button, why);
                if (!centre)
                    throw StepError(file_ + ": event " + std::to_string(next_) + " (click \"" + step.button +
                                    "\"): " + why);
                input.Queue({platform::PointerEvent::Type::Down, *centre});
                input.Queue({platform::PointerEvent::Type::Up, *centre});
                continue;
            }
            const auto type = step.type == Type::Down ? platform::PointerEvent::Type::Down
                              : step.type == Type::Move ? platform::PointerEvent::Type::Move
                                                        : platform::PointerEvent::Type::Up;
            input.Queue({type, {step.x, step.y}});
        }
    }

private:
    platform::Engine& engine_;
    const InputScript& script_;
    std::string file_;
    std::size_t next_ = 0;
};

namespace {

// Events, log lines and analytics events a played session keeps in memory.
constexpr std::size_t kSessionRecord = 1000;

void WritePrefs(platform::PreferenceStore& store, const InputScript& script)
{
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

} // namespace

GameSession::GameSession(const CommandLine& line, const std::string& executable)
    : line_(line),
      script_(line.inputFile.empty() ? InputScript{} : InputScript::Read(line.inputFile)),
      dataDir_(line.dataDir.empty() ? DataFolders::UserData() : line.dataDir),
      assetsDir_(line.assetsDir.empty() ? DataFolders::GameAssets(executable) : line.assetsDir)
{
    std::error_code error;
    fs::create_directories(dataDir_, error);
    if (error)
        throw std::runtime_error(dataDir_ + ": cannot create the data folder: " + error.message());

    platform::EngineSettings settings;
    settings.storePath = (fs::path(dataDir_) / "prefs.sqlite").string();
    settings.analyticsPath = (fs::path(dataDir_) / "analytics.jsonl").string();
    settings.assetsDir = assetsDir_;
    settings.seed = line.seed;
    engine_ = std::make_unique<platform::Engine>(settings);

    engine_->Log().AddSink([logFile = platform::BoundedFile((fs::path(dataDir_) / "hockey.log").string())](
                               platform::Log::Level level, const std::string& text) mutable {
        const bool error = level == platform::Log::Level::Error;
        logFile.Append((error ? "error: " : "") + text + "\n");
        if (error)
            std::cerr << "hockey: " << text << '\n';
    });
    engine_->Journal().SetEnabled(true);
    // The report wants every event and line of a headless run; a session a
    // person plays for hours keeps only the latest in memory.
    if (!line.headless || !line.keepRecord) {
        engine_->Journal().KeepLast(kSessionRecord);
        engine_->Log().KeepLast(kSessionRecord);
        if (auto* analytics = dynamic_cast<platform::FileAnalytics*>(&engine_->Analytics()))
            analytics->KeepLast(kSessionRecord);
    }
    engine_->Input().SetScreenSize(line.width, line.height);
    WritePrefs(engine_->Store(), script_);
#ifndef __EMSCRIPTEN__
    // The browser build has no mixer yet and stays on the silent backend.
    if (!line.headless)
        engine_->SetAudio(platform::SdlMixerAudio::Open(engine_->Log()));
#endif
    sounds_ = std::make_unique<GameSounds>(*engine_);

    if (line.debug)
        engine_->Scenes().OnSceneLoaded.Add([](platform::Scene& scene) { ShowDebugObjects(scene); });
    player_ = std::make_unique<ScriptPlayer>(*engine_, script_, line.inputFile);
    engine_->OnFrameStart.Add([this] { player_->QueueDue(); });
    if (line.autoplay) {
        autopilot_ = std::make_unique<Autopilot>(*engine_, line.seed, !line.arcadeOnly);
        engine_->OnFrameStart.Add([this] { autopilot_->QueueDue(); });
    }
}

GameSession::~GameSession() = default;

void GameSession::LoadFirstScene()
{
    if (line_.scene.empty())
        engine_->Scenes().LoadNow(0);
    else
        engine_->Scenes().LoadNow(line_.scene);
}
