#include "platform/services/SeededRandom.h"

#include <algorithm>

namespace platform {

SeededRandom::SeededRandom(std::uint32_t seed) : engine_(seed) {}

void SeededRandom::Seed(std::uint32_t seed)
{
    engine_.seed(seed);
}

float SeededRandom::Value()
{
    // 24 bits fill a float's mantissa exactly; the top draw gives exactly 1.
    return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

float SeededRandom::Range(float min, float max)
{
    // Rounding can carry min + (max - min) one step past max; keep the ends.
    const float value = min + Value() * (max - min);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int SeededRandom::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Multiply-shift with rejection (Lemire): every value of the span has
    // exactly the same number of accepted 32-bit draws.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t product = static_cast<std::uint64_t>(engine_()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(engine_()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

glm::vec3 SeededRandom::InsideUnitSphere()
{
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f)
            return {x, y, z};
    }
}

} // namespace platform
