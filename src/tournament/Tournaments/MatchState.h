#pragma once
#include <cstdint>

namespace Tournaments {

// Where a tournament match stands. Stored and logged as its integer value.
// Started exists for the format's sake; no match ever enters it.
enum class MatchState : std::int32_t {
    Begin = 0,
    Started = 1,
    Played = 2,
};

} // namespace Tournaments
