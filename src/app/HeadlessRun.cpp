#include "app/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/InputScript.h"
#include "app/Report.h"
#include "platform/core/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ClickTarget.h"

namespace fs = std::filesystem;

namespace {

// A step of the script that cannot be carried out.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

void WritePrefs(platform::PreferenceStore& store, const InputScript& script)
{
    for (const auto& [key, value] : script.prefs) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.SetInt(key, *i);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

int Run(const CommandLine& line, const std::string& executable)
{
    const InputScript script = line.inputFile.empty() ? InputScript{} : InputScript::Read(line.inputFile);
    const std::string dataDir = line.dataDir.empty() ? DataFolders::UserData() : line.dataDir;
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error)
        throw std::runtime_error(dataDir + ": cannot create the data folder: " + error.message());

    platform::EngineSettings settings;
    settings.storePath = (fs::path(dataDir) / "prefs.sqlite").string();
    settings.analyticsPath = (fs::path(dataDir) / "analytics.jsonl").string();
    settings.assetsDir = line.assetsDir.empty() ? DataFolders::GameAssets(executable) : line.assetsDir;
    settings.seed = line.seed;

    platform::Engine engine(settings);
    engine.Log().AddSink([logFile = std::make_shared<std::ofstream>(fs::path(dataDir) / "hockey.log", std::ios::app)](
                             platform::Log::Level level, const std::string& text) {
        *logFile << (level == platform::Log::Level::Error ? "error: " : "") << text << '\n';
        if (level == platform::Log::Level::Error)
            std::cerr << "hockey: " << text << '\n';
    });
    engine.Journal().SetEnabled(true);
    engine.Input().SetScreenSize(line.width, line.height);
    WritePrefs(engine.Store(), script);

    ScriptPlayer player(engine, script, line.inputFile);
    engine.OnFrameStart.Add([&player] { player.QueueDue(); });

    if (line.scene.empty())
        engine.Scenes().LoadNow(0);
    else
        engine.Scenes().LoadNow(line.scene);

    const platform::Clock& clock = engine.Clock();
    if (line.frames) {
        while (clock.FrameCount() < *line.frames)
            engine.Frame();
    } else {
        const double seconds = line.seconds.value_or(60.0);
        while (clock.UnscaledTime() < seconds - 1e-9)
            engine.Frame();
    }

    if (!line.reportFile.empty())
        Report::Write(Report::Build(engine, line.seed), line.reportFile);
    return 0;
}

} // namespace

int RunHeadless(const CommandLine& line, const std::string& executable)
{
    try {
        return Run(line, executable);
    } catch (const platform::LoadError& e) {
        std::cerr << "hockey: " << e.what() << '\n';
        return 2;
    } catch (const StepError& e) {
        std::cerr << "hockey: " << e.what() << '\n';
        return 2;
    } catch (const std::runtime_error& e) {
        std::cerr << "hockey: " << e.what() << '\n';
        return 2;
    }
}
