#pragma once
#include <cstdint>

// Counts the heap allocations of the benchmark program (it replaces the
// global operator new), so a benchmark can report how many a loop makes.
class AllocationCounter {
public:
    static std::uint64_t Count();
};
