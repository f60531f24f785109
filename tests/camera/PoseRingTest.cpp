#include <gtest/gtest.h>

#include "camera/PoseRing.h"

namespace {

void PushFrames(PoseRing& ring, int from, int to)
{
    for (int i = from; i < to; ++i) {
        PoseRing::Pose* poses = ring.Push({0.01f * static_cast<float>(i), i, -i});
        for (std::size_t k = 0; k < ring.Objects(); ++k)
            poses[k].position = platform::Vector3(static_cast<float>(i), static_cast<float>(k), 0.0f);
    }
}

// The oldest frame gives way to the newest; the order and each frame's poses hold across the wrap.
TEST(PoseRing, KeepsTheNewestFramesInOrder)
{
    PoseRing ring;
    ring.Allocate(3, 4);
    PushFrames(ring, 0, 2);
    ASSERT_EQ(ring.Size(), 2u);
    EXPECT_EQ(ring.FrameAt(0).user, 0);
    PushFrames(ring, 2, 7);
    ASSERT_EQ(ring.Size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ring.FrameAt(i).user, static_cast<int>(i) + 3);
        EXPECT_EQ(ring.PosesAt(i)[2].position, platform::Vector3(static_cast<float>(i + 3), 2.0f, 0.0f));
    }
    ring.Clear();
    EXPECT_EQ(ring.Size(), 0u);
}

TEST(PoseRing, KeepsTheNewestOfAnother)
{
    PoseRing live, kept;
    live.Allocate(2, 5);
    kept.Allocate(2, 5);
    PushFrames(live, 0, 8);  // holds 3..7
    kept.KeepNewest(live, 2);
    ASSERT_EQ(kept.Size(), 2u);
    EXPECT_EQ(kept.FrameAt(0).user, 6);
    EXPECT_EQ(kept.PosesAt(1)[1].position, platform::Vector3(7.0f, 1.0f, 0.0f));
    kept.KeepNewest(live, 50);  // no more than there is
    EXPECT_EQ(kept.Size(), 5u);
    EXPECT_EQ(kept.FrameAt(0).bot, -3);
    // Live frames after the copy leave the kept ones as they were.
    PushFrames(live, 8, 12);
    EXPECT_EQ(kept.FrameAt(4).user, 7);
}

} // namespace
