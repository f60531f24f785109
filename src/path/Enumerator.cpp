/*
 * Builds and steps a slide between two transforms. The constructor only stores its inputs; the
 * first call captures the start position, later calls advance a 0 to 1 fraction, and the call
 * after the fraction is full completes and ends the routine.
 */
#include "path/Enumerator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include "platform/core/SceneObject.h"

Enumerator::BlendMoveRoutine::BlendMoveRoutine(platform::Transform& transform, platform::Transform& target,
                                               float time, std::function<void()> onComplete)
    : transform_(transform), target_(target), time_(time), onComplete_(std::move(onComplete))
{
    // Advance divides by this time; the negated test rejects NaN as well as zero and negatives.
    if (!(time > 0.0f))
        throw std::invalid_argument("Enumerator::BlendMove of '" + transform.Object().Path() +
                                    "': the blend time must be positive, got " + std::to_string(time));
}

bool Enumerator::BlendMoveRoutine::operator()(float deltaTime)
{
    if (!transform_ || !target_)
        return false;
    if (!started_) {
        started_ = true;
        // Read on the first step, so a move made between construction and that step is respected.
        start_ = transform_->Position();
        t_ = 0.0f;
        Advance(deltaTime);
        return true;
    }
    if (!(t_ < 1.0f)) {
        if (onComplete_)
            onComplete_();
        return false;
    }
    Advance(deltaTime);
    return true;
}

void Enumerator::BlendMoveRoutine::Advance(float deltaTime)
{
    // With time 0.5 and steps of 0.2 the fraction goes 0.4, 0.8, 1; the fourth call completes.
    t_ = std::clamp(t_ + deltaTime / time_, 0.0f, 1.0f);
    transform_->SetPosition(start_ + (target_->Position() - start_) * t_);
}

Enumerator::BlendMoveRoutine Enumerator::BlendMove(platform::Transform& transform, platform::Transform& target,
                                                   float time, std::function<void()> onComplete)
{
    return BlendMoveRoutine(transform, target, time, std::move(onComplete));
}
