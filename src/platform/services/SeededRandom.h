#pragma once
#include <cstdint>
#include <random>
#include "platform/services/Random.h"

namespace platform {

// The default random source: a seeded Mersenne Twister with the draws written
// out by hand, so a seed gives the same game on every standard library.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed = 5489u);
    void Seed(std::uint32_t seed);

    float Value() override;
    float Range(float min, float max) override;
    int Range(int min, int max) override;
    glm::vec3 InsideUnitSphere() override;

private:
    std::mt19937 engine_;
};

} // namespace platform
