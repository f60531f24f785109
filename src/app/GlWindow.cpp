#include "app/GlWindow.h"

#include <cstdlib>
#include <string>
#include "app/SdlPointer.h"

namespace {

bool HasEnv(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

SdlVideo::SdlVideo()
{
    // One press is one press: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only displays someone looks at: SDL would otherwise fall back to
    // drawing off screen, and probing a display that is not there prints
    // its own complaints. SDL_VIDEODRIVER still chooses any driver.
    if (!HasEnv("SDL_VIDEODRIVER")) {
        std::string drivers = HasEnv("WAYLAND_DISPLAY") ? "wayland," : "";
        drivers += HasEnv("DISPLAY") ? "x11,KMSDRM" : "KMSDRM";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw NoWindow(std::string("no display could be opened (") +
                       (HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") ? SDL_GetError() : "DISPLAY is not set") + ")");
}

GlWindow::GlWindow(int width, int height, bool hidden)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // For a driver that cannot make the off-screen buffer: the frame is then drawn here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("Hockey", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (hidden ? SDL_WINDOW_HIDDEN : 0));
    if (window_)
        context_ = SDL_GL_CreateContext(window_);
    if (context_)
        return;
    const std::string error = SDL_GetError();
    if (window_)
        SDL_DestroyWindow(window_);
    throw NoWindow("no OpenGL 3.3 window could be opened (" + error + ")");
}

GlWindow::~GlWindow()
{
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

platform::Vector2 GlWindow::Size() const { return SdlPointer::WindowSize(window_); }
platform::Vector2 GlWindow::DrawableSize() const { return SdlPointer::DrawableSize(window_); }
