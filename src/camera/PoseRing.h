#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/core/Math.h"

// The poses of a fixed set of objects over the last frames, with each frame's
// real length and the score: room for them is made once, and a new frame
// takes the oldest one's place, so keeping them costs no allocation per frame.
class PoseRing {
public:
    struct Pose {
        platform::Vector3 position{0.0f};
        platform::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool shown = false;
    };
    struct Frame {
        float seconds = 0.0f;
        std::int32_t user = 0;
        std::int32_t bot = 0;
    };

    void Allocate(std::size_t objects, std::size_t frames);
    void Clear() { count_ = 0; }
    std::size_t Size() const { return count_; }
    std::size_t Objects() const { return objects_; }

    // Takes the next frame and returns its poses to fill (Objects() of them).
    Pose* Push(const Frame& frame);
    // Frame i of those held, 0 the oldest.
    const Frame& FrameAt(std::size_t i) const { return frames_[Slot(i)]; }
    const Pose* PosesAt(std::size_t i) const { return &poses_[Slot(i) * objects_]; }
    // Holds the newest `count` frames of `from` in place of its own (same sizes).
    void KeepNewest(const PoseRing& from, std::size_t count);

private:
    std::size_t Slot(std::size_t i) const { return (first_ + i) % frames_.size(); }

    std::vector<Frame> frames_;
    std::vector<Pose> poses_;
    std::size_t objects_ = 0;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};
