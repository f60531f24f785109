#pragma once
#include <cstdint>
#include <string>

// What a balance run covers: matches per level over a range of level numbers,
// the seed of match 0, and which of K disjoint slices of the run this process
// plays. The run's k-th match is match k % perLevel of level from + k / perLevel;
// slice I (1 to K) holds the matches with k % K == I - 1, so slices of the same
// run on different machines never play a match twice and together play all.
struct SimulationPlan {
    int from = 1;
    int to = 1;
    int perLevel = 1;
    std::uint32_t seed = 1;
    int shard = 1;
    int shards = 1;

    std::int64_t Total() const { return static_cast<std::int64_t>(to - from + 1) * perLevel; }
    int Level(std::int64_t k) const { return from + static_cast<int>(k / perLevel); }
    int Index(std::int64_t k) const { return static_cast<int>(k % perLevel); }
    // The matches of this slice, and the run's number of the slice's j-th.
    std::int64_t SliceTotal() const;
    std::int64_t InSlice(std::int64_t j) const { return shard - 1 + j * shards; }

    // "run.json" beside a run's results: what a merge checks its slices by.
    std::string ToJson() const;
    // Throws std::runtime_error naming the file when it does not read.
    static SimulationPlan FromJson(const std::string& text, const std::string& file);
    // Two slices of one run differ only in their slice.
    bool SameRun(const SimulationPlan& other) const;
};
