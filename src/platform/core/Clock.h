#pragma once
#include <cstdint>
#include "platform/core/Event.h"

namespace platform {

// The frame and physics clocks. Headless, every frame lasts exactly
// 1 / target frame rate of unscaled time; in a window the app supplies the
// real time of each frame.
class Clock {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    // Unscaled length of the current frame.
    float UnscaledFrameTime() const { return unscaledFrameTime_; }
    // The real length the app gave this frame, exactly; negative on the virtual clock.
    double RealFrameSeconds() const { return realFrameSeconds_; }
    // Scaled length of the current frame: unscaled x time scale, at most 1/3 s.
    float FrameTime() const { return frameTime_; }
    // Sum of the scaled frame times; during a physics step, the physics clock.
    double GameTime() const { return inPhysicsStep_ ? physicsTime_ : gameTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    std::int64_t FrameCount() const { return frameCount_; }
    // Physics steps taken since the run began.
    std::int64_t PhysicsStepCount() const { return physicsSteps_; }

    float TimeScale() const { return timeScale_; }
    // Every setting is announced, also to the same value (the headless report lists them).
    void SetTimeScale(float scale);
    float PhysicsStep() const { return physicsStep_; }
    void SetPhysicsStep(float seconds);

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps);

    Event<float> OnTimeScaleSet;

private:
    friend class Engine;

    // Advances to the next frame; realSeconds < 0 means the virtual clock.
    void BeginFrame(double realSeconds);
    // Starts the next physics step of this frame if one is due; a frame takes
    // at most 1/3 s of steps and drops the rest of its backlog.
    bool BeginPhysicsStep();
    void EndPhysicsStep() { inPhysicsStep_ = false; }

    float unscaledFrameTime_ = 0.0f;
    double realFrameSeconds_ = -1.0;
    float frameTime_ = 0.0f;
    double gameTime_ = 0.0;
    double physicsTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double virtualTimeBase_ = 0.0;       // unscaled time when the frame rate last changed
    std::int64_t virtualFrames_ = 0;     // frames since then
    std::int64_t frameCount_ = 0;
    std::int64_t physicsSteps_ = 0;
    double physicsBacklog_ = 0.0;
    double steppedThisFrame_ = 0.0;
    float timeScale_ = 1.0f;
    float physicsStep_ = 0.01f;
    int targetFrameRate_ = 60;
    bool inPhysicsStep_ = false;
};

} // namespace platform
