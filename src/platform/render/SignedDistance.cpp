#include "platform/render/SignedDistance.h"

#include <algorithm>
#include <cmath>

namespace platform {

SignedDistance::Shape SignedDistance::Band(float y, float halfWidth)
{
    return [=](Vector2 p) { return std::abs(p.y - y) - halfWidth; };
}

SignedDistance::Shape SignedDistance::Ring(Vector2 centre, float radius, float halfWidth)
{
    return [=](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

SignedDistance::Shape SignedDistance::Disc(Vector2 centre, float radius)
{
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

Bitmap SignedDistance::Paint(int size, const Shape& shape)
{
    Bitmap bitmap(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p = (Vector2(x, y) + 0.5f) * pixel - 1.0f;
            const float cover = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
            bitmap.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, cover));
        }
    return bitmap;
}

} // namespace platform
