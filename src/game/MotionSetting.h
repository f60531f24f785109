#pragma once

// Whether the game shakes and flashes at its big moments. The player's own
// choice, saved under KeySave::reducedMotion, wins; until one is made the
// game follows the system's wish for less motion (the browser's
// prefers-reduced-motion; a window has none). Readers ask when they act.
class MotionSetting {
public:
    MotionSetting() = delete;

    static bool Reduced();
    // Saves the player's choice.
    static void SetReduced(bool reduced);
    // What the system asks for.
    static void SetSystemReduced(bool reduced) { systemReduced_ = reduced; }

private:
    static inline bool systemReduced_ = false;
};
