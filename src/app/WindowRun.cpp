#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <SDL.h>
#include "app/ClipSaver.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/FrameStats.h"
#include "app/GlCallCounter.h"
#include "app/GameArt.h"
#include "app/GlWindow.h"
#include "app/GameSession.h"
#include "app/HeadlessRun.h"
#include "app/Report.h"
#include "app/SdlPointer.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/services/MessageText.h"

namespace {

double Seconds(Uint64 from, Uint64 to)
{
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// CPU time of this thread: the game's own work, not the waits for the screen.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The GL backend, timed for --stats.
class TimedRenderer : public platform::RenderBackend {
public:
    TimedRenderer(const std::string& assetsDir, bool debug) : gl_(assetsDir, debug, GlWindow::kSamples) {}
    void Render(platform::Scene& scene) override
    {
        const Uint64 start = SDL_GetPerformanceCounter();
        gl_.Render(scene);
        lastSeconds_ = Seconds(start, SDL_GetPerformanceCounter());
    }
    const platform::GlRenderBackend& Gl() const { return gl_; }
    platform::GlRenderBackend& Gl() { return gl_; }
    double LastSeconds() const { return lastSeconds_; }

private:
    platform::GlRenderBackend gl_;
    double lastSeconds_ = 0.0;
};

struct Stats {
    FrameStats cpu, update, draw, present;
    // What each frame asked of the GL driver, and the last frame's own.
    FrameStats drawCalls, stateChanges, triangles;
    GlCallCounter::Counts last;
    // When the window run began (the command line just read), on the wall
    // clock too, so a script can time the start-up from the process's launch.
    Uint64 begun = SDL_GetPerformanceCounter();
    double begunWall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    double firstShown = 0.0, lastShown = 0.0;

    void Counted(const GlCallCounter::Counts& counts)
    {
        last = counts;
        drawCalls.Add(static_cast<double>(counts.drawCalls));
        stateChanges.Add(static_cast<double>(counts.stateChanges));
        triangles.Add(static_cast<double>(counts.triangles));
    }

    // A frame's swap returned at this moment (before its times are added).
    void Shown(Uint64 at)
    {
        lastShown = Seconds(begun, at);
        if (present.Count() == 0)
            firstShown = lastShown;
    }

    void Print(std::ostream& out, platform::Vector2 drawable) const
    {
        char begunText[32];
        std::snprintf(begunText, sizeof begunText, "%.6f", begunWall);
        out << "frames: " << cpu.Count() << " in a " << drawable.x << "x" << drawable.y << " drawable\n"
            << "frames drawn: " << present.Count() << " (not those that a new scene came in)\n"
            << "frame CPU time (main thread): " << cpu.Describe() << '\n'
            << "  wall time, update: " << update.Describe() << '\n'
            << "  wall time, draw calls: " << draw.Describe() << '\n'
            << "  wall time, present (swap, incl. GL finishing the frame): " << present.Describe() << '\n'
            << "draw calls per frame: " << drawCalls.DescribeCounts() << '\n'
            << "state changes per frame: " << stateChanges.DescribeCounts() << '\n'
            << "triangles per frame: " << triangles.DescribeCounts() << '\n'
            << "the last frame: " << last.drawCalls << " draw calls, " << last.stateChanges << " state changes, "
            << last.triangles << " triangles\n"
            << "first frame shown " << Milliseconds(firstShown) << " after the start, the last (frame " << cpu.Count()
            << ") " << Milliseconds(lastShown) << " after it; the start: " << begunText
            << " s on the wall clock (since 1970)\n";
    }

private:
    static std::string Milliseconds(double seconds)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
        return text;
    }
};

int Play(const CommandLine& line, const std::string& executable)
{
    Stats stats;
    SdlVideo video;
    GlWindow window(line.width, line.height, false);
    if (line.stats)
        GlCallCounter::Install();
    const bool screenshot = !line.screenshotFile.empty();
    // A screenshot should not wait for the display's refresh.
    SDL_GL_SetSwapInterval(screenshot ? 0 : 1);

    GameSession session(line, executable);
    platform::Engine& engine = session.Engine();
    auto setScreen = [&] {
        const platform::Vector2 d = window.DrawableSize();
        engine.Input().SetScreenSize(static_cast<int>(d.x), static_cast<int>(d.y));
    };
    setScreen();
    auto renderer = std::make_unique<TimedRenderer>(session.AssetsDir(), line.debug);
    TimedRenderer& timed = *renderer;
    GameArt::AddPictures(timed.Gl().Textures());
    engine.SetRenderer(std::move(renderer));
    session.LoadFirstScene();
#ifdef HOCKEY_HAS_CLIP
    // A clip is made from the session being recorded, so a goal of this session.
    std::unique_ptr<ClipSaver> clips;
    if (!session.RecordFile().empty())
        clips = std::make_unique<ClipSaver>(engine, executable, line.assetsDir, session.RecordFile(),
                                            DataFolders::UserVideos());
#endif
    // The recording's screen, so the replay is seen as it was played.
    if (session.Replaying())
        SDL_SetWindowSize(window.Get(), engine.Input().ScreenWidth(), engine.Input().ScreenHeight());

    const std::int64_t lastFrame = line.frames.value_or(screenshot ? 60 : -1);
    SdlPointer pointer;
    bool quit = false, minimised = false, unfocused = false;
    bool paused = false;
    Uint64 previousStart = 0;

    auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            quit = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: unfocused = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused = false; break;
            default: break;
            }
        } else if (const auto event = pointer.Translate(e, window.Size(), window.DrawableSize())) {
            // A replay plays the recorded pointer alone; the player takes over at its end.
            if (!session.Replaying())
                engine.Input().Queue(*event);
        }
    };

    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        // A phone game does not play on while the player is away; the
        // screenshot run never waits, as focus may never come under Xvfb.
        const bool away = !screenshot && (minimised || unfocused);
        if (away) {
            if (!paused && pointer.Down())
                engine.Input().Queue({platform::PointerEvent::Type::Up, pointer.Position()});
            pointer.Reset();
            paused = true;
            if (SDL_WaitEvent(&e))
                handle(e);
            continue;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        const int fps = engine.Clock().TargetFrameRate();
        // The first frame, and the first after a pause, last one frame period;
        // a screenshot run keeps to that period on every frame, as headless,
        // so the same input gives the same picture however slow the drawing.
        const double real = screenshot || previousStart == 0 || paused ? 1.0 / fps : Seconds(previousStart, start);
        paused = false;
        previousStart = start;
        const double cpuStart = ThreadCpuSeconds();
        // A replayed frame is shown for as long as it lasted when it was played.
        const double period = session.Replaying() && session.NextReplaySeconds() >= 0.0 ? session.NextReplaySeconds() : 1.0 / fps;

        if (!session.Replaying())
            setScreen();
        session.Frame(real);
#ifdef HOCKEY_HAS_CLIP
        if (clips)
            clips->Poll();
#endif
        const Uint64 drawn = SDL_GetPerformanceCounter();
        // A frame that a new scene came in was not drawn: the window keeps
        // showing the one before, and a screenshot waits for the next.
        if (engine.FrameDrawn()) {
            if (screenshot && engine.Clock().FrameCount() >= lastFrame) {
                timed.Gl().ReadPixels().WritePng(line.screenshotFile);
                quit = true;
            }
            SDL_GL_SwapWindow(window.Get());
            const Uint64 shown = SDL_GetPerformanceCounter();
            stats.Shown(shown);
            stats.draw.Add(timed.LastSeconds());
            stats.present.Add(Seconds(drawn, shown));
            stats.Counted(GlCallCounter::Take());
        }
        stats.cpu.Add(ThreadCpuSeconds() - cpuStart);
        stats.update.Add(Seconds(start, drawn) - (engine.FrameDrawn() ? timed.LastSeconds() : 0.0));

        if ((lastFrame >= 0 && engine.Clock().FrameCount() >= lastFrame) ||
            (line.seconds && engine.Clock().UnscaledTime() >= *line.seconds - 1e-9))
            quit = true;
        // Honour the target frame rate by sleeping, not spinning; a screenshot
        // run's clock is virtual, so it need not wait for real time.
        const double left = period - Seconds(start, SDL_GetPerformanceCounter());
        if (!quit && !screenshot && left > 0.001)
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
#ifdef HOCKEY_HAS_CLIP
    clips.reset();  // the clip written, and the button told, before the report
#endif
    if (line.stats)
        stats.Print(std::cout, window.DrawableSize());
    if (!line.reportFile.empty())
        Report::Write(engine, session.Seed(), line.reportFile);
    return 0;
}

} // namespace

int RunWindow(const CommandLine& line, const std::string& executable)
{
    try {
        return Play(line, executable);
    } catch (const NoWindow& e) {
        if (!line.screenshotFile.empty()) {
            std::cerr << "hockey: " << platform::OneLine(e.what()) << "; a screenshot needs the window\n";
            return 2;
        }
        if (!line.replayFile.empty()) {
            std::cerr << "hockey: " << platform::OneLine(e.what()) << "; the replay plays headless\n";
            CommandLine headless = line;
            headless.headless = true;
            return RunHeadless(headless, executable);
        }
        // The bare headless run plays a whole minute and prints nothing; the autoplay shows a match.
        std::cerr << "hockey: " << platform::OneLine(e.what())
                  << "; to watch a match played without a window run: hockey --headless --autoplay (see --help)\n";
        return RunHeadlessDemo(line, executable);
    } catch (const std::runtime_error& e) {  // scenes, script steps, files, shaders
        std::cerr << "hockey: " << platform::OneLine(e.what()) << '\n';
        return 2;
    }
}
