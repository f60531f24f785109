/*
 * A ring over two flat arrays: slot s owns the objects_ poses from s * objects_ on, and first_ is
 * the oldest frame's slot. Allocate must come before Push, since the slot arithmetic divides by
 * the number of frames.
 */
#include "camera/PoseRing.h"

#include <algorithm>

void PoseRing::Allocate(std::size_t objects, std::size_t frames)
{
    objects_ = objects;
    frames_.assign(std::max<std::size_t>(frames, 1), Frame{});
    poses_.assign(frames_.size() * objects, Pose{});
    first_ = 0;
    count_ = 0;
}

PoseRing::Pose* PoseRing::Push(const Frame& frame)
{
    std::size_t slot = 0;
    if (count_ < frames_.size()) {
        slot = Slot(count_++);
    } else {
        slot = first_;
        // With 4 frames and first_ at 3, slot 3 is overwritten and first_ wraps to 0.
        first_ = (first_ + 1) % frames_.size();
    }
    frames_[slot] = frame;
    // A reused slot still holds its old poses, so the caller must fill them all.
    return &poses_[slot * objects_];
}

void PoseRing::KeepNewest(const PoseRing& from, std::size_t count)
{
    count = std::min({count, from.Size(), frames_.size()});
    first_ = 0;
    count_ = count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t source = from.Size() - count + i;
        frames_[i] = from.FrameAt(source);
        std::copy_n(from.PosesAt(source), objects_, &poses_[i * objects_]);
    }
}
