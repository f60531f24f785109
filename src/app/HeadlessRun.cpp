#include "app/HeadlessRun.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/GameSession.h"
#include "app/Report.h"
#include "app/StopSignals.h"
#include "app/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/services/MessageText.h"
#include "platform/store/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// One line about the last level the autopilot settled (or the one it is in,
// if none): its number, the last finished match's score, the result reported
// and the coin balance. The autopilot may have gone on past its result panel.
std::string AutoplaySummary(platform::Engine& engine)
{
    std::string level = "?", score = "no match finished", result = "no result";
    for (const platform::Journal::Entry& e : engine.Journal().Entries())
        if (e.type == "match_finished")
            score = std::to_string(e.Int("user")) + ":" + std::to_string(e.Int("bot"));
    const auto* analytics = dynamic_cast<platform::FileAnalytics*>(&engine.Analytics());
    for (const platform::AnalyticsEvent& e : analytics ? analytics->Sent() : std::vector<platform::AnalyticsEvent>{}) {
        if (e.name == "level_finish") {
            level = e.params["level_number"].dump();
            result = e.params["result"].get<std::string>();
        } else if (result == "no result") {
            level = e.params["level_number"].dump();
        }
    }
    return "autoplay: level " + level + ", score " + score + ", " + result + ", coins " +
           std::to_string(engine.Store().GetInt("coins"));
}

int Run(const CommandLine& line, const std::string& executable)
{
    GameSession session(line, executable);
    platform::Engine& engine = session.Engine();
    const StopSignals stop;
    session.LoadFirstScene();

    // An interrupted run ends after the frame it is in, and still reports.
    const platform::Clock& clock = engine.Clock();
    // A watched run is for someone editing its files: it keeps to real time
    // so that their edits land while it plays.
    const auto begun = std::chrono::steady_clock::now();
    auto frame = [&] {
        session.Frame(-1.0);
        if (line.watch)
            std::this_thread::sleep_until(begun + std::chrono::duration<double>(clock.UnscaledTime()));
    };
    if (session.ReplayHasFrames()) {
        while (!StopSignals::Caught() && session.Replaying() && (!line.frames || clock.FrameCount() < *line.frames))
            frame();
    } else if (line.frames) {
        while (!StopSignals::Caught() && clock.FrameCount() < *line.frames)
            frame();
    } else {
        const double seconds = line.seconds.value_or(60.0);
        while (!StopSignals::Caught() && clock.UnscaledTime() < seconds - 1e-9)
            frame();
    }

    if (!line.reportFile.empty())
        Report::Write(engine, session.Seed(), line.reportFile);
    if (line.autoplay)
        std::cout << AutoplaySummary(engine) << '\n';
    return StopSignals::ExitStatus();
}

// One line about what the demo played: the scene it ended in and the score
// and result events the level reported.
std::string Summary(platform::Engine& engine)
{
    std::string score, finished;
    for (const platform::Journal::Entry& e : engine.Journal().Entries()) {
        if (e.type == "score")
            score = ", score " + std::to_string(e.Int("user")) + ":" + std::to_string(e.Int("bot"));
        else if (e.type == "match_finished")
            finished = ", match finished";
    }
    return "demo: " + std::to_string(engine.Clock().FrameCount()) + " frames (" +
           std::to_string(static_cast<int>(engine.Clock().UnscaledTime() + 0.5)) + " s) of " +
           engine.Scenes().ActiveName() + score + finished;
}

} // namespace

int RunHeadless(const CommandLine& line, const std::string& executable)
{
    try {
        return Run(line, executable);
    } catch (const std::runtime_error& e) {  // scenes (LoadError), script steps, files
        std::cerr << "hockey: " << platform::OneLine(e.what()) << '\n';
        return 2;
    }
}

int RunHeadlessDemo(const CommandLine& line, const std::string& executable)
{
    try {
        TempFolder scratch;
        // A copy of the player's store, so the demo plays their current level and
        // whatever it saves is thrown away with the folder.
        const fs::path own = fs::path(line.dataDir.empty() ? DataFolders::UserData() : line.dataDir) / "prefs.sqlite";
        std::error_code ec;
        if (fs::exists(own, ec))
            fs::copy_file(own, scratch.Path() / "prefs.sqlite", ec);
        CommandLine demo = line;
        demo.headless = true;
        demo.autoplay = true;
        demo.dataDir = scratch.Path().string();
        demo.frames.reset();
        demo.seconds = kDemoSeconds;
        GameSession session(demo, executable);
        session.LoadFirstScene();
        while (session.Engine().Clock().UnscaledTime() < kDemoSeconds - 1e-9)
            session.Engine().Frame();
        std::cout << Summary(session.Engine()) << '\n';
        return 0;
    } catch (const std::runtime_error& e) {
        std::cerr << "hockey: " << platform::OneLine(e.what()) << '\n';
        return 2;
    }
}
