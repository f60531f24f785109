#pragma once
#include <cstdint>

// The rule set a level plays; scenes store it as an integer.
enum class MatchType : std::int32_t { Null = 0, Classic = 1, Bullit = 2, CoinsMultiplier = 3, Tutorial = 4 };
