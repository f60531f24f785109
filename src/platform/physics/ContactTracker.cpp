#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace platform {

// Room for a crowded rink from the start, so the first busy steps of a match
// do not grow the lists one by one.
ContactTracker::ContactTracker()
{
    points_.reserve(256);
    touching_.reserve(64);
    next_.reserve(64);
    entries_.reserve(32);
    stays_.reserve(32);
    collisions_.reserve(32);
}

void ContactTracker::Add(const Touch& touch)
{
    points_.push_back(touch);
    if (touch.serialB < touch.serialA) {
        Touch& t = points_.back();
        std::swap(t.a, t.b);
        std::swap(t.serialA, t.serialB);
        std::swap(t.epochA, t.epochB);
        t.normal = -t.normal;
        t.relativeVelocity = -t.relativeVelocity;
    }
}

void ContactTracker::Finish()
{
    entries_.clear();
    stays_.clear();
    collisions_.clear();
    next_.clear();

    // One point per pair: its deepest, touching if any point is.
    std::sort(points_.begin(), points_.end(), [](const Touch& x, const Touch& y) {
        if (x.serialA != y.serialA)
            return x.serialA < y.serialA;
        if (x.serialB != y.serialB)
            return x.serialB < y.serialB;
        return x.distance < y.distance;
    });
    for (std::size_t i = 0; i < points_.size();) {
        const Touch& deepest = points_[i];
        bool touching = false;
        for (; i < points_.size() && points_[i].serialA == deepest.serialA && points_[i].serialB == deepest.serialB;
             ++i)
            touching = touching || points_[i].distance <= 0.0f || points_[i].impulse > 0.0f;

        const Pair pair{deepest.serialA, deepest.serialB};
        const bool before = std::binary_search(touching_.begin(), touching_.end(), pair);
        if (!before && !touching)
            continue;  // near, but neither overlapping nor pushed apart
        next_.push_back(pair);
        if (deepest.trigger)
            (before ? stays_ : entries_).push_back(deepest);
        else if (!before)
            collisions_.push_back(deepest);
    }
    points_.clear();
    std::swap(touching_, next_);
}

void ContactTracker::Forget(std::uint64_t serial)
{
    std::erase_if(touching_, [&](const Pair& p) { return p.low == serial || p.high == serial; });
}

} // namespace platform
