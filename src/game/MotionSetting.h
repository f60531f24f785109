#pragma once
#include "platform/core/Event.h"

// Whether the game shakes and flashes at its big moments. The player's own
// choice, saved under KeySave::reducedMotion, wins; until one is made the
// game follows the system's wish for less motion (the browser's
// prefers-reduced-motion; a window has none).
class MotionSetting {
public:
    MotionSetting() = delete;

    static bool Reduced();
    // Saves the player's choice, then raises OnMotionChange.
    static void SetReduced(bool reduced);
    // What the system asks for; raises OnMotionChange when that changes what the game does.
    static void SetSystemReduced(bool reduced);

    static inline platform::Event<bool> OnMotionChange;

private:
    static inline bool systemReduced_ = false;
};
