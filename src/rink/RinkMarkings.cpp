#include "rink/RinkMarkings.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include "platform/render/SignedDistance.h"

namespace {

// A marking as a signed distance in rink units (the rink is 1 wide and 2 long).
using Shape = platform::SignedDistance::Shape;
using platform::SignedDistance;

constexpr auto* Band = &SignedDistance::Band;
constexpr auto* Ring = &SignedDistance::Ring;
constexpr auto* Disc = &SignedDistance::Disc;

// The half of a disc on the side of the rink's middle.
Shape HalfDisc(platform::Vector2 centre, float radius, float towardMiddle)
{
    return [=](platform::Vector2 p) { return std::max(glm::length(p - centre) - radius, -(p.y - centre.y) * towardMiddle); };
}

} // namespace

platform::Bitmap RinkMarkings::Paint(int width)
{
    const int height = width * 2;
    const float line = 0.006f;
    const std::vector<std::pair<Shape, platform::Color>> markings = {
        {HalfDisc({0.5f, 0.12f}, 0.08f, 1.0f), kCrease},
        {HalfDisc({0.5f, 1.88f}, 0.08f, -1.0f), kCrease},
        {Band(1.0f, 0.012f), kRedLine},
        {Band(0.7f, 0.015f), kBlueLine},
        {Band(1.3f, 0.015f), kBlueLine},
        {Band(0.12f, line), kRedLine},
        {Band(1.88f, line), kRedLine},
        {Ring({0.5f, 1.0f}, 0.17f, line), kBlueLine},
        {Disc({0.5f, 1.0f}, 0.015f), kBlueLine},
        {Ring({0.25f, 0.4f}, 0.13f, line), kRedLine},
        {Ring({0.75f, 0.4f}, 0.13f, line), kRedLine},
        {Ring({0.25f, 1.6f}, 0.13f, line), kRedLine},
        {Ring({0.75f, 1.6f}, 0.13f, line), kRedLine},
        {Disc({0.25f, 0.4f}, 0.02f), kRedLine},
        {Disc({0.75f, 0.4f}, 0.02f), kRedLine},
        {Disc({0.25f, 1.6f}, 0.02f), kRedLine},
        {Disc({0.75f, 1.6f}, 0.02f), kRedLine},
        {Disc({0.25f, 0.76f}, 0.012f), kRedLine},
        {Disc({0.75f, 0.76f}, 0.012f), kRedLine},
        {Disc({0.25f, 1.24f}, 0.012f), kRedLine},
        {Disc({0.75f, 1.24f}, 0.012f), kRedLine},
    };
    const float pixel = 1.0f / static_cast<float>(width);
    // Plain ice everywhere first: most of the rink has no marking near.
    platform::Bitmap bitmap(width, height, kIce);
    // Along a row, the first pixel a marking may touch again: a distance
    // changes by at most one pixel from one pixel to the next.
    std::vector<int> resume(markings.size());
    for (int y = 0; y < height; ++y) {
        std::fill(resume.begin(), resume.end(), 0);
        for (int x = 0; x < width;) {
            const platform::Vector2 p = (platform::Vector2(x, y) + 0.5f) * pixel;
            platform::Color c = kIce;
            bool marked = false;
            int next = width;
            for (std::size_t m = 0; m < markings.size(); ++m) {
                if (x < resume[m]) {
                    next = std::min(next, resume[m]);
                    continue;
                }
                const float distance = markings[m].first(p);
                if (distance > 2.0f * pixel) {
                    resume[m] = x + static_cast<int>(distance / pixel) - 1;
                    next = std::min(next, resume[m]);
                    continue;
                }
                next = x + 1;
                // Coverage of the pixel by the marking, for edges without stairs.
                const float cover = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
                if (cover > 0.0f) {
                    c = glm::mix(c, markings[m].second, cover);
                    marked = true;
                }
            }
            if (marked)
                bitmap.SetPixel(x, y, c);
            // Up to the next pixel a marking may touch, the ice stays plain.
            x = std::max(next, x + 1);
        }
    }
    return bitmap;
}

