#pragma once
#include <cstdint>
#include <vector>
#include "platform/core/Math.h"

namespace platform {

class Collider;

// Which pairs of colliders are in touch from one physics step to the next,
// and the reports that follow from it. Each step the world hands in Bullet's
// contact points (any number per pair, in any order), then Finish compares
// the pairs with those of the step before: a trigger pair gives an entry on
// its first step and a stay on every later one, a solid pair one collision
// when it starts touching. Reports come out sorted by the colliders' serials
// (their order of entering the world), one per pair at its deepest point, so
// a run is repeatable. The tracker never looks into the colliders.
class ContactTracker {
public:
    // One contact point, or one pair's report.
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t serialA = 0;  // distinct, fixed while the collider is in the world
        std::uint64_t serialB = 0;
        std::uint32_t epochA = 0;   // the colliders' epochs when the point was found
        std::uint32_t epochB = 0;
        bool trigger = false;       // either side is a trigger
        float distance = 0.0f;      // negative when overlapping
        float impulse = 0.0f;       // the solver's push along the normal this step (0: none)
        Vector3 point{0.0f};
        Vector3 normal{0.0f};            // toward a
        Vector3 relativeVelocity{0.0f};  // a's body minus b's
    };

    ContactTracker();

    // A point of the current step.
    void Add(const Touch& touch);
    // Ends the step: the pairs in touch now replace those of the last step,
    // and the reports of this step are ready (those of the step before go).
    void Finish();
    // A collider left the world: its pairs end, so its next touch is new.
    void Forget(std::uint64_t serial);

    // The reports of the last finished step, a the lower serial.
    const std::vector<Touch>& Entries() const { return entries_; }
    const std::vector<Touch>& Stays() const { return stays_; }
    const std::vector<Touch>& Collisions() const { return collisions_; }
    // How many pairs are in touch after the last finished step.
    std::size_t PairsInTouch() const { return touching_.size(); }

private:
    struct Pair {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        auto operator<=>(const Pair&) const = default;
    };

    // The storage is kept from step to step, so a running match allocates nothing here.
    std::vector<Touch> points_;   // of the current step, a the lower serial
    std::vector<Pair> touching_;  // after the last finished step, sorted
    std::vector<Pair> next_;
    std::vector<Touch> entries_, stays_, collisions_;
};

} // namespace platform
