// The game in a browser page: the page's frame callback runs one engine
// frame, SDL's browser driver brings touches and the mouse, and WebGL 2 draws.
#include <emscripten.h>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <SDL.h>
#include "app/CommandLine.h"
#include "app/GameArt.h"
#include "app/GameSession.h"
#include "app/SdlPointer.h"
#include "app/web/SessionDownload.h"
#include "app/web/StoreSync.h"
#include "app/web/WebSafeArea.h"
#include "app/web/WebSound.h"
#include "camera/ClipMaker.h"
#include "camera/GoalReplay.h"
#include "game/MotionSetting.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/services/Log.h"

namespace {

// Tells the page how many frames have been shown (the first one hides the loading bar).
EM_JS(void, ReportFrame, (double frames), {
    Module.hockeyFrames = frames;
    if (frames == 1 && Module.onFirstFrame)
        Module.onFirstFrame();
});

// Tells the page why the game cannot run, for the player to read.
EM_JS(void, ReportFailure, (const char* text), {
    var message = UTF8ToString(text);
    console.error("hockey: " + message);
    if (Module.onFailure)
        Module.onFailure(message);
});

// Whether the system asks pages for less motion; asked every frame, so a change shows at once.
EM_JS(int, PagePrefersLessMotion, (), {
    if (!Module.lessMotion)
        Module.lessMotion = matchMedia("(prefers-reduced-motion: reduce)");
    return Module.lessMotion.matches ? 1 : 0;
});

// The result panels' SHARE: the goal is shown again and the page records
// it from the canvas, with the game's sound, then hands the video to the
// phone's share sheet or downloads it (web/share.js).
EM_JS(void, RecordGoal, (double seconds), { Module.hockeyShareGoal(seconds); });

class WebGame final : public ClipMaker {
public:
    explicit WebGame(CommandLine line) : line_(std::move(line))
    {
        // One press is one press: no mouse events made up from touches, nor the reverse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("the page's canvas cannot be used (") + SDL_GetError() + ")");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
        // The page's style sizes the canvas; SDL gives it the device's pixels.
        window_ = SDL_CreateWindow("Hockey", 0, 0, line_.width, line_.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_ || !(context_ = SDL_GL_CreateContext(window_)))
            throw std::runtime_error(std::string("this browser offers no WebGL 2 (") + SDL_GetError() + ")");

        line_.dataDir = "/data";     // lasting: IndexedDB, mounted by the page's start-up script
        line_.assetsDir = "/assets"; // preloaded with the page
        session_ = std::make_unique<GameSession>(line_, "hockey");
        platform::Engine& engine = session_->Engine();
        // Errors already go to the console's error stream; the rest to its log.
        engine.Log().AddSink([](platform::Log::Level level, const std::string& text) {
            if (level == platform::Log::Level::Info)
                std::cout << text << std::endl;
        });
        sync_ = std::make_unique<StoreSync>(engine.Store());
        sound_ = std::make_unique<WebSound>(engine);
        GoalReplay::OfferClips(this, "SHARE");
        // Before the first scene, which lists the selector's save entry as it
        // loads, and so before the recording itself starts with that scene.
        download_ = std::make_unique<SessionDownload>(line_.recordFile);
        SetScreen();
        auto renderer = std::make_unique<platform::GlRenderBackend>(session_->AssetsDir(), false);
        GameArt::AddPictures(renderer->Textures());
        engine.SetRenderer(std::move(renderer));
        session_->LoadFirstScene();
    }

    ~WebGame()
    {
        GoalReplay::OfferClips(nullptr, nullptr);
        session_.reset();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    WebSound& Sound() { return *sound_; }

    // One call of the page's frame callback.
    void Tick()
    {
        platform::Engine& engine = session_->Engine();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Handle(e);
        if (hidden_)
            return;
        const double now = emscripten_get_now() / 1000.0;
        const int fps = engine.Clock().TargetFrameRate();
        // The first frame, and the first after a pause, last one frame period.
        const double real = previous_ < 0.0 ? 1.0 / fps : now - previous_;
        previous_ = now;
        SetScreen();
        MotionSetting::SetSystemReduced(PagePrefersLessMotion() != 0);
        session_->Frame(real);
        ReportFrame(static_cast<double>(engine.Clock().FrameCount()));
    }

private:
    void Take(GoalReplay& replay) override
    {
        if (replay.Playing())
            return;
        replay.OnWatchGoal_BtnClick();
        if (replay.Playing())
            RecordGoal(replay.Length());
    }

    void Handle(const SDL_Event& e)
    {
        platform::Engine& engine = session_->Engine();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_HIDDEN) {
            // A phone game does not play on while the page is away; a finger
            // on the screen then is lifted for the game.
            if (pointer_.Down())
                engine.Input().Queue({platform::PointerEvent::Type::Up, pointer_.Position()});
            pointer_.Reset();
            hidden_ = true;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN) {
            hidden_ = false;
            previous_ = -1.0;
        } else if (const auto event = pointer_.Translate(e, WindowSize(), DrawableSize())) {
            engine.Input().Queue(*event);
        }
    }

    platform::Vector2 WindowSize() const { return SdlPointer::WindowSize(window_); }
    platform::Vector2 DrawableSize() const { return SdlPointer::DrawableSize(window_); }
    void SetScreen()
    {
        const platform::Vector2 d = DrawableSize();
        session_->Engine().Input().SetScreenSize(static_cast<int>(d.x), static_cast<int>(d.y));
        safeArea_.Update(session_->Engine().Input(), d);
    }

    CommandLine line_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<StoreSync> sync_;
    std::unique_ptr<WebSound> sound_;
    std::unique_ptr<SessionDownload> download_;
    SdlPointer pointer_;
    WebSafeArea safeArea_;
    bool hidden_ = false;
    double previous_ = -1.0;
};

// Lives for as long as the page: main() returns, the frame callback goes on.
std::unique_ptr<WebGame> game;

void Tick()
{
    try {
        game->Tick();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        ReportFailure(e.what());
    }
}

} // namespace

// Called by the page's touch handler: browsers let sound start only there.
extern "C" EMSCRIPTEN_KEEPALIVE void hockey_start_sound()
{
    if (game)
        game->Sound().Start();
}

// The page passes "--scene NAME" for an address with ?scene=NAME.
int main(int argc, char** argv)
{
    try {
        game = std::make_unique<WebGame>(CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const std::exception& e) {
        ReportFailure(e.what());
        return 1;
    }
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}
