#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

namespace platform {

// The random source the game draws from. Unit draws and float ranges include
// both ends, integer ranges exclude the maximum.
class Random {
public:
    virtual ~Random() = default;
    virtual float Value() = 0;                         // [0, 1]
    virtual float Range(float min, float max) = 0;     // [min, max]
    virtual int Range(int min, int max) = 0;           // [min, max), min when max <= min
    virtual glm::vec3 InsideUnitSphere() = 0;          // uniform in the ball
};

} // namespace platform
