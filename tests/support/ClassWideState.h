#pragma once
#include "game/MotionSetting.h"
#include "tournament/Tournament.h"

// What one test's game leaves in class-wide state for the next: the
// tournament's flags and the system's wish for less motion, which outlive
// every scene and every engine. A fixture
// that plays a level calls this first. The rest needs nothing: singletons
// read as absent once their scene is gone, the time scale lives in each
// engine's clock, Tutorial::Active is set by each tutorial as it is created
// (and read only by the tutorial's tests), and a class-wide event keeps only
// the handlers a test added by hand (that test clears them).
inline void ResetClassWideState()
{
    Tournament::Active = false;
    Tournament::ActiveScene = false;
    MotionSetting::SetSystemReduced(false);
}
