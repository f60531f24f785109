#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Clock::SetTimeScale(float scale)
{
    timeScale_ = std::max(0.0f, scale);
    OnTimeScaleSet.Raise(timeScale_);
}

void Clock::SetPhysicsStep(float seconds)
{
    // A zero step would stall the physics loop; keep a tiny positive one.
    physicsStep_ = std::max(seconds, 1e-5f);
}

void Clock::SetTargetFrameRate(int fps)
{
    if (fps <= 0 || fps == targetFrameRate_)
        return;
    virtualTimeBase_ += static_cast<double>(virtualFrames_) / targetFrameRate_;
    virtualFrames_ = 0;
    targetFrameRate_ = fps;
}

void Clock::BeginFrame(double realSeconds)
{
    ++frameCount_;
    double unscaled = 0.0;
    if (realSeconds < 0.0) {
        // Counted in whole frames so that 30 frames at 60 fps are exactly 0.5 s.
        ++virtualFrames_;
        const double now = virtualTimeBase_ + static_cast<double>(virtualFrames_) / targetFrameRate_;
        unscaled = now - unscaledTime_;
        unscaledTime_ = now;
    } else {
        unscaled = realSeconds;
        unscaledTime_ += realSeconds;
    }
    unscaledFrameTime_ = static_cast<float>(unscaled);
    frameTime_ = std::min(unscaledFrameTime_ * timeScale_, kMaxFrameTime);
    gameTime_ += frameTime_;
    physicsBacklog_ += frameTime_;
    steppedThisFrame_ = 0.0;
}

bool Clock::BeginPhysicsStep()
{
    // A small tolerance so that rounding never skips a step that is due.
    constexpr double kTolerance = 1e-9;
    const double step = physicsStep_;
    if (physicsBacklog_ + kTolerance < step)
        return false;
    if (steppedThisFrame_ + step > kMaxFrameTime + kTolerance) {
        physicsBacklog_ = 0.0;
        return false;
    }
    physicsBacklog_ = std::max(0.0, physicsBacklog_ - step);
    steppedThisFrame_ += step;
    physicsTime_ += step;
    ++physicsSteps_;
    inPhysicsStep_ = true;
    return true;
}

} // namespace platform
