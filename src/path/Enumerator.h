#pragma once
#include <functional>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Routines that run over several frames, for the tween scheduler's
// StartRoutine (one step per frame with the scaled frame length).
class Enumerator {
public:
    Enumerator() = delete;

    // Slides a transform toward a target that may itself be moving: linear in
    // scaled time, aimed at the target's position of each frame, so it arrives
    // after `time` seconds; the completion action runs one frame after that.
    // Ends without moving or completing once either transform is gone.
    class BlendMoveRoutine {
    public:
        BlendMoveRoutine(platform::Transform& transform, platform::Transform& target, float time,
                         std::function<void()> onComplete);
        // One frame's step; false when the routine is over.
        bool operator()(float deltaTime);

    private:
        void Advance(float deltaTime);

        platform::Ref<platform::Transform> transform_;
        platform::Ref<platform::Transform> target_;
        float time_;
        std::function<void()> onComplete_;
        platform::Vector3 start_{0.0f};
        float t_ = 0.0f;
        bool started_ = false;
    };

    // Hand the result to TweenScheduler::StartRoutine on the moved object.
    // time must be positive.
    static BlendMoveRoutine BlendMove(platform::Transform& transform, platform::Transform& target, float time,
                                      std::function<void()> onComplete);
};
