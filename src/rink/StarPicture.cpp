#include "rink/StarPicture.h"

#include <algorithm>
#include <cmath>

platform::Bitmap StarPicture::Paint(int size)
{
    platform::Bitmap bitmap(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const platform::Vector2 p = (platform::Vector2(x, y) + 0.5f) * pixel - 1.0f;
            // The rim's distance from the centre runs from the points (1) to the
            // notches between them (0.45) and back, five times around, point up.
            const float turn = std::atan2(p.x, p.y) / (2.0f * 3.14159265f) * 5.0f;
            const float toPoint = std::abs(turn - std::round(turn)) * 2.0f;
            const float rim = 0.95f - 0.5f * toPoint;
            const float cover = std::clamp((rim - glm::length(p)) / pixel + 0.5f, 0.0f, 1.0f);
            bitmap.SetPixel(x, y, platform::Color(1.0f, 1.0f, 1.0f, cover));
        }
    return bitmap;
}
