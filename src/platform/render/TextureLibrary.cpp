#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// A rink marking as a signed distance in rink units (the rink is 1 wide and 2 long).
using Shape = std::function<float(Vector2)>;

Shape Band(float y, float halfWidth)
{
    return [=](Vector2 p) { return std::abs(p.y - y) - halfWidth; };
}

Shape Ring(Vector2 centre, float radius, float halfWidth)
{
    return [=](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

Shape Disc(Vector2 centre, float radius)
{
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

// The half of a disc on the side of the rink's middle.
Shape HalfDisc(Vector2 centre, float radius, float towardMiddle)
{
    return [=](Vector2 p) { return std::max(glm::length(p - centre) - radius, -(p.y - centre.y) * towardMiddle); };
}

} // namespace

Bitmap TextureLibrary::Load(const std::string& name) const
{
    if (name == "White")
        return Bitmap(1, 1, Color(1.0f));
    if (name == "Blob")
        return Blob();
    if (name == "Star")
        return Star();
    if (name == "Disc")
        return SolidDisc();
    if (name == "Cross")
        return Cross();
    if (name == "Rink")
        return Rink();
    if (name == "Crowd")
        return Crowd();
    if (name == "Round")
        return Round();
    if (name == "Chevron")
        return Chevron();
    if (name == "Speaker" || name == "SpeakerOff")
        return Speaker(name == "Speaker");
    const std::filesystem::path file = std::filesystem::path(assetsDir_) / "textures" / (name + ".png");
    if (!std::filesystem::exists(file))
        throw std::runtime_error("texture \"" + name + "\": no such built-in texture and no file " + file.string());
    return Bitmap::ReadFile(file.string());
}

Bitmap TextureLibrary::Crowd(int rows, int seats, int cell)
{
    static const Color shirts[] = {{0.2f, 0.4f, 0.95f, 1}, {0.9f, 0.18f, 0.18f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                   {1.0f, 0.8f, 0.2f, 1},  {0.25f, 0.7f, 0.4f, 1},  {0.15f, 0.15f, 0.2f, 1}};
    const Color seat{0.1f, 0.11f, 0.16f, 1.0f}, face{0.95f, 0.78f, 0.62f, 1.0f};
    Bitmap bitmap(rows * cell, seats * cell, seat);
    for (int row = 0; row < rows; ++row)
        for (int place = 0; place < seats; ++place) {
            // A fixed scatter: the same crowd every time, about one seat in eight empty.
            std::uint32_t h = static_cast<std::uint32_t>(row * 7919 + place * 104729) * 2654435761u;
            h ^= h >> 15;
            if (h % 8 == 0)
                continue;
            // Muted toward the seats, so the crowd stays behind the game.
            const Color shirt = glm::mix(seat, shirts[(h >> 4) % std::size(shirts)], 0.55f);
            const float light = 0.35f + 0.5f * static_cast<float>(rows - row) / static_cast<float>(rows);
            const float lean = static_cast<float>(static_cast<int>((h >> 8) % 3) - 1);
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    // Shoulders toward the front of the cell, a head above them toward the back.
                    const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f - lean};
                    const float c = static_cast<float>(cell);
                    const bool body = p.x < c * 0.55f && std::abs(p.y - c * 0.5f) < c * 0.38f;
                    const bool head = glm::length(p - Vector2(c * 0.7f, c * 0.5f)) < c * 0.2f;
                    if (body || head)
                        bitmap.SetPixel(row * cell + x, place * cell + y, Color(Vector3(head ? face : shirt) * light, 1.0f));
                }
        }
    return bitmap;
}

Bitmap TextureLibrary::Blob(int size)
{
    Bitmap bitmap(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p = (Vector2(x, y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float fall = std::max(0.0f, 1.0f - glm::dot(p, p));
            bitmap.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, fall * fall));
        }
    return bitmap;
}

Bitmap TextureLibrary::Star(int size)
{
    Bitmap bitmap(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p = (Vector2(x, y) + 0.5f) * pixel - 1.0f;
            // The rim's distance from the centre runs from the points (1) to the
            // notches between them (0.45) and back, five times around, point up.
            const float turn = std::atan2(p.x, p.y) / (2.0f * 3.14159265f) * 5.0f;
            const float toPoint = std::abs(turn - std::round(turn)) * 2.0f;
            const float rim = 0.95f - 0.5f * toPoint;
            const float cover = std::clamp((rim - glm::length(p)) / pixel + 0.5f, 0.0f, 1.0f);
            bitmap.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, cover));
        }
    return bitmap;
}

// A white shape given as a signed distance on the square [-1, 1] x [-1, 1], with its
// rim smoothed over one pixel.
static Bitmap WhiteShape(int size, const Shape& distance)
{
    Bitmap bitmap(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p = (Vector2(x, y) + 0.5f) * pixel - 1.0f;
            const float cover = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
            bitmap.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, cover));
        }
    return bitmap;
}

Bitmap TextureLibrary::SolidDisc(int size) { return WhiteShape(size, Disc({0.0f, 0.0f}, 0.9f)); }

Bitmap TextureLibrary::Cross(int size)
{
    // Two bars along the diagonals, ending short of the corners.
    return WhiteShape(size, [](Vector2 p) {
        const float along = std::max(std::abs(p.x), std::abs(p.y)) - 0.8f;
        const float bar = std::min(std::abs(p.x - p.y), std::abs(p.x + p.y)) / std::sqrt(2.0f) - 0.2f;
        return std::max(bar, along);
    });
}

Bitmap TextureLibrary::Round(int size) { return WhiteShape(size, Disc({0.0f, 0.0f}, 1.0f)); }

Bitmap TextureLibrary::Chevron(int size)
{
    // A thick V: two bars meeting at the tip below the middle.
    return WhiteShape(size, [](Vector2 p) {
        const Vector2 q(std::abs(p.x), p.y + 0.35f);
        const Vector2 along = Normalized(Vector2(1.0f, 1.0f));
        const float t = std::clamp(glm::dot(q, along), 0.0f, 0.95f);
        return glm::length(q - along * t) - 0.2f;
    });
}

Bitmap TextureLibrary::Speaker(bool on, int size)
{
    return WhiteShape(size, [on](Vector2 p) {
        const float box = std::max(std::abs(p.x + 0.62f) - 0.16f, std::abs(p.y) - 0.24f);
        // The cone widens from the box to the mouth.
        const float flare = 0.24f + (p.x + 0.46f) * 0.9f;
        const float cone = std::max({std::abs(p.x + 0.21f) - 0.25f, std::abs(p.y) - flare});
        float shape = std::min(box, cone);
        if (on) {
            const Vector2 from = p - Vector2(-0.1f, 0.0f);
            const float r = glm::length(from);
            // Two arcs of sound in front of the mouth.
            const float arcs = std::min(std::abs(r - 0.42f), std::abs(r - 0.72f)) - 0.07f;
            shape = std::min(shape, std::max(arcs, std::abs(from.y) - from.x * 1.1f));
        } else {
            const Vector2 c = p - Vector2(0.55f, 0.0f);
            const float along = std::max(std::abs(c.x), std::abs(c.y)) - 0.3f;
            const float bar = std::min(std::abs(c.x - c.y), std::abs(c.x + c.y)) / std::sqrt(2.0f) - 0.07f;
            shape = std::min(shape, std::max(bar, along));
        }
        return shape;
    });
}

Bitmap TextureLibrary::Rink(int width)
{
    const int height = width * 2;
    const float line = 0.006f;
    const std::vector<std::pair<Shape, Color>> markings = {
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
    Bitmap bitmap(width, height, kIce);
    // Along a row, the first pixel a marking may touch again: a distance
    // changes by at most one pixel from one pixel to the next.
    std::vector<int> resume(markings.size());
    for (int y = 0; y < height; ++y) {
        std::fill(resume.begin(), resume.end(), 0);
        for (int x = 0; x < width;) {
            const Vector2 p = (Vector2(x, y) + 0.5f) * pixel;
            Color c = kIce;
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

} // namespace platform
