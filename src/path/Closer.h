#pragma once
#include <limits>
#include <span>
#include <type_traits>
#include <vector>
#include <glm/geometric.hpp>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

// Picks the element nearest to a point. Of equally near elements the first
// one wins.
class Closer {
public:
    Closer() = delete;

    // The T on the object of the nearest component; none for an empty list,
    // and none when that object has no T (the next nearest is not tried).
    template <typename T, typename C>
    static T* GetClosest(const std::vector<C*>& massive, const platform::Vector3& point)
    {
        static_assert(std::is_base_of_v<platform::Component, C>);
        float best = std::numeric_limits<float>::max();
        C* chosen = nullptr;
        for (C* element : massive) {
            const float distance = glm::distance(point, element->Transform().Position());
            if (distance < best) {
                best = distance;
                chosen = element;
            }
        }
        return chosen ? chosen->Object().template GetComponent<T>() : nullptr;
    }

    // The nearest point; the list must not be empty.
    static platform::Vector3 GetClosest(std::span<const platform::Vector3> massive, const platform::Vector3& point);
    // The nearest point and its index in id; the list must not be empty.
    static platform::Vector3 GetClosest(std::span<const platform::Vector3> massive, const platform::Vector3& point,
                                        int& id);
};
