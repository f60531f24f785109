#pragma once
#include <optional>
#include <SDL.h>
#include "platform/input/Input.h"

// Turns SDL's mouse and touch events into the game's one pointer, in pixels
// of the drawable with y up. Every finger's press and release is a pointer
// down and up, where that finger is; the pointer's position otherwise is the
// first finger's, and the other fingers' events say they do not move it. Events SDL makes up for
// one device from the other are dropped, so that one press is one press.
// The desktop window and the browser page both read touches through this.
class SdlPointer {
public:
    // windowSize in SDL's window units, drawableSize in pixels (they differ on high-DPI screens).
    std::optional<platform::PointerEvent> Translate(const SDL_Event& event, platform::Vector2 windowSize,
                                                    platform::Vector2 drawableSize);
    static platform::Vector2 WindowSize(SDL_Window* window);
    static platform::Vector2 DrawableSize(SDL_Window* window);

    bool Down() const { return pressed_ > 0; }
    platform::Vector2 Position() const { return position_; }
    // Forgets presses whose releases will not come (the window lost focus).
    void Reset();

private:
    platform::PointerEvent Make(platform::PointerEvent::Type type);

    platform::Vector2 position_{0.0f};
    std::optional<SDL_FingerID> firstFinger_;
    int pressed_ = 0;
};
