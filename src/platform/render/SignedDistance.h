#pragma once
#include <functional>
#include "platform/render/Bitmap.h"

namespace platform {

// Pictures drawn as shapes: a shape is its signed distance (negative inside),
// and a painted shape is white with its rim smoothed over one pixel.
class SignedDistance {
public:
    using Shape = std::function<float(Vector2)>;

    // A strip across at height y.
    static Shape Band(float y, float halfWidth);
    static Shape Ring(Vector2 centre, float radius, float halfWidth);
    static Shape Disc(Vector2 centre, float radius);

    // The shape on the square [-1, 1] x [-1, 1], white on clear.
    static Bitmap Paint(int size, const Shape& shape);
};

} // namespace platform
