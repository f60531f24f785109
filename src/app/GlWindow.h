#pragma once
#include <stdexcept>
#include <SDL.h>
#include "platform/core/Math.h"

// No window could be opened here (no display, or no suitable GL).
class NoWindow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// SDL's video, for as long as this lives; throws NoWindow without a display.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// A resizable, high-DPI aware window with a current OpenGL 3.3 core context;
// hidden, it is where a goal clip's frames are drawn off-screen.
// Its own buffer is not multisampled: a software driver takes a few tenths of
// a second longer to make one that is, so the renderer smooths the edges in
// an off-screen buffer of kSamples samples instead.
class GlWindow {
public:
    static constexpr int kSamples = 4;

    // Throws NoWindow.
    GlWindow(int width, int height, bool hidden);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Get() const { return window_; }
    platform::Vector2 Size() const;
    platform::Vector2 DrawableSize() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};
