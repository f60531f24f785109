#pragma once
#include "platform/core/Math.h"

namespace platform {
class Input;
}

// The phone's notch, round corners and home bar in a browser page: the page
// asks for the whole screen (viewport-fit=cover) and its #safe-area element
// takes the browser's env(safe-area-inset-*) as padding; the game reads them,
// less whatever lies between the canvas and the screen's edges, in the
// canvas's own pixels.
class WebSafeArea {
public:
    // Reads the insets again when the canvas changed size (a turn of the
    // phone, full screen) and once a second, as a browser may settle them late.
    void Update(platform::Input& input, platform::Vector2 drawable);

private:
    platform::Vector2 readFor_{-1.0f};
    int framesSinceRead_ = 0;
};
