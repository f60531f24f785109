#pragma once
#include <cstdint>

// Reports the start and the end of every level to the analytics service, and
// has the service send at once.
class Analytics {
public:
    Analytics() = delete;

    enum class LevelType { arcade = 0, tournament = 1 };
    enum class LevelResult { win = 0, lose = 1 };

    static void LevelStart(std::int32_t level, LevelType levelType);
    static void LevelFinish(std::int32_t level, LevelType levelType, LevelResult result);
};
