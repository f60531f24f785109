#pragma once

namespace platform {

// How far a phone's notch, round corners and home bar reach into the screen
// from each edge, in pixels: the screens keep their buttons and boards clear of them.
struct SafeAreaInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;

    bool operator==(const SafeAreaInsets&) const = default;
};

} // namespace platform
