#include "ui/SpeakerPicture.h"

#include <algorithm>
#include <cmath>
#include "platform/render/SignedDistance.h"

platform::Bitmap SpeakerPicture::Paint(bool on, int size)
{
    return platform::SignedDistance::Paint(size, [on](platform::Vector2 p) {
        const float box = std::max(std::abs(p.x + 0.62f) - 0.16f, std::abs(p.y) - 0.24f);
        // The cone widens from the box to the mouth.
        const float flare = 0.24f + (p.x + 0.46f) * 0.9f;
        const float cone = std::max({std::abs(p.x + 0.21f) - 0.25f, std::abs(p.y) - flare});
        float shape = std::min(box, cone);
        if (on) {
            const platform::Vector2 from = p - platform::Vector2(-0.1f, 0.0f);
            const float r = glm::length(from);
            // Two arcs of sound in front of the mouth.
            const float arcs = std::min(std::abs(r - 0.42f), std::abs(r - 0.72f)) - 0.07f;
            shape = std::min(shape, std::max(arcs, std::abs(from.y) - from.x * 1.1f));
        } else {
            const platform::Vector2 c = p - platform::Vector2(0.55f, 0.0f);
            const float along = std::max(std::abs(c.x), std::abs(c.y)) - 0.3f;
            const float bar = std::min(std::abs(c.x - c.y), std::abs(c.x + c.y)) / std::sqrt(2.0f) - 0.07f;
            shape = std::min(shape, std::max(bar, along));
        }
        return shape;
    });
}
