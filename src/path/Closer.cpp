/*
 * Finds the nearest point by one linear scan over the distances; the overload without an index
 * runs the other and drops the index.
 */
#include "path/Closer.h"

#include <stdexcept>

platform::Vector3 Closer::GetClosest(std::span<const platform::Vector3> massive, const platform::Vector3& point)
{
    int id = 0;
    return GetClosest(massive, point, id);
}

platform::Vector3 Closer::GetClosest(std::span<const platform::Vector3> massive, const platform::Vector3& point,
                                     int& id)
{
    if (massive.empty())
        throw std::invalid_argument("Closer::GetClosest: no points to choose the nearest from");
    float best = std::numeric_limits<float>::max();
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < massive.size(); ++i) {
        const float distance = glm::distance(point, massive[i]);
        // A NaN distance fails this test, so when no distance passes it, index 0 stays chosen.
        if (distance < best) {
            best = distance;
            chosen = i;
        }
    }
    id = static_cast<int>(chosen);
    return massive[chosen];
}
