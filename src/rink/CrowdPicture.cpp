#include "rink/CrowdPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

constexpr float kTau = 6.2831853f;

std::uint32_t Scatter(int row, int place)
{
    std::uint32_t h = static_cast<std::uint32_t>(row * 7919 + place * 104729) * 2654435761u;
    return h ^ (h >> 15);
}

// One fan in a cell: the cell's x runs from the front (feet, 0) to the back
// (head, cell), its y along the row. rise lifts the whole fan toward the
// back, arms from 0 (down at the sides) to 1 (straight up).
struct Fan {
    Color shirt, skin, hair;
    float rise, arms, lean;
};

// The colour of the fan at p in the cell, if the fan covers it.
bool Cover(const Fan& fan, Vector2 p, float c, Color& out)
{
    const Vector2 q{p.x - fan.rise, p.y - fan.lean};
    const Vector2 head{c * 0.72f, c * 0.5f};
    const float headR = c * 0.17f;
    if (glm::length(q - head) < headR) {
        // Hair on the back of the head, light from the front.
        const bool hair = q.x > head.x + headR * 0.35f;
        out = hair ? fan.hair : fan.skin * (1.05f - 0.25f * (q.x - head.x + headR) / (2.0f * headR));
        return true;
    }
    // Shoulders rounded toward the head, the torso wider below.
    const float across = std::abs(q.y - c * 0.5f);
    const float top = c * 0.54f;
    const float half = c * (0.3f - 0.06f * std::max(0.0f, q.x - c * 0.4f) / (top - c * 0.4f));
    if (q.x > c * 0.08f && q.x < top && across < half) {
        const float shade = 0.75f + 0.35f * (q.x / top) - 0.25f * across / half;
        out = Color(Vector3(fan.shirt) * shade, 1.0f);
        return true;
    }
    // Arms: a bar from each shoulder, hanging down the sides or raised past the head.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 shoulder{c * 0.48f, c * 0.5f + side * c * 0.27f};
        const Vector2 down{-1.0f, side * 0.3f}, up{1.0f, side * 0.35f};
        const Vector2 hand = shoulder + c * 0.42f * glm::normalize(glm::mix(down, up, fan.arms));
        const Vector2 along = hand - shoulder;
        const float t = std::clamp(glm::dot(q - shoulder, along) / glm::dot(along, along), 0.0f, 1.0f);
        if (glm::length(q - shoulder - along * t) < c * 0.07f) {
            out = t > 0.85f ? fan.skin : Color(Vector3(fan.shirt) * 0.85f, 1.0f);
            return true;
        }
    }
    return false;
}

} // namespace

std::string CrowdPicture::Name(Pose pose, int frame)
{
    static const char* poses[] = {"Idle", "Cheer", "Sag", "Ooh"};
    if (pose == Pose::Idle && frame == 0)
        return kTexture;
    return std::string(kTexture) + poses[static_cast<int>(pose)] + std::to_string(frame);
}

platform::Bitmap CrowdPicture::Paint(Pose pose, int frame, int rows, int seats, int cell)
{
    static const Color shirts[] = {{0.2f, 0.4f, 0.95f, 1}, {0.9f, 0.18f, 0.18f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                   {1.0f, 0.8f, 0.2f, 1},  {0.25f, 0.7f, 0.4f, 1},  {0.2f, 0.25f, 0.55f, 1}};
    static const Color skins[] = {{0.96f, 0.8f, 0.66f, 1}, {0.82f, 0.6f, 0.45f, 1}, {0.55f, 0.38f, 0.27f, 1}};
    static const Color hairs[] = {{0.15f, 0.1f, 0.07f, 1}, {0.45f, 0.3f, 0.15f, 1}, {0.85f, 0.7f, 0.4f, 1}};
    const Color seat{0.1f, 0.11f, 0.17f, 1.0f}, seatBack{0.16f, 0.18f, 0.27f, 1.0f};
    const float c = static_cast<float>(cell);
    const float step = static_cast<float>(frame) / static_cast<float>(kFrames);
    platform::Bitmap bitmap(rows * cell, seats * cell, seat);
    for (int row = 0; row < rows; ++row)
        for (int place = 0; place < seats; ++place) {
            const std::uint32_t h = Scatter(row, place);
            // The arena's lights: the front rows and the middle of the stand brightest.
            const float along = static_cast<float>(place) / static_cast<float>(seats - 1) * 2.0f - 1.0f;
            const float light = (0.45f + 0.55f * static_cast<float>(rows - row) / static_cast<float>(rows)) *
                                (1.0f - 0.3f * along * along);
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell / 6; ++x)
                    bitmap.SetPixel(row * cell + x, place * cell + y, Color(Vector3(seatBack) * light, 1.0f));
            if (h % 9 == 0)
                continue;  // about one seat in nine empty
            const float phase = static_cast<float>((h >> 20) % 64) / 64.0f;
            Fan fan{glm::mix(seat, shirts[(h >> 4) % std::size(shirts)], 0.8f), skins[(h >> 8) % std::size(skins)],
                    hairs[(h >> 12) % std::size(hairs)], 0.0f, 0.0f, 0.0f};
            const float bob = std::sin(kTau * (step + phase));
            switch (pose) {
            case Pose::Idle:
                fan.rise = c * 0.04f * bob;
                fan.lean = c * 0.03f * std::cos(kTau * (step + phase));
                break;
            case Pose::Cheer: {
                // A wave running along the stand, on top of everyone's own jumping.
                const float wave = std::max(0.0f, std::cos(kTau * (static_cast<float>(place) / 12.0f - step)));
                fan.rise = c * (0.08f + 0.08f * std::abs(bob) + 0.1f * wave);
                fan.arms = std::clamp(0.6f + 0.4f * wave + 0.2f * bob, 0.0f, 1.0f);
                break;
            }
            case Pose::Sag:
                fan.rise = -c * (0.1f + 0.02f * bob);
                fan.lean = c * 0.05f * (phase - 0.5f);
                break;
            case Pose::Ooh:
                // Everyone at once, leaning in: no wave, no jumping.
                fan.rise = c * (0.07f + 0.015f * bob);
                fan.arms = 0.78f + 0.04f * bob;
                break;
            }
            const float dim = pose == Pose::Sag ? 0.75f : 1.0f;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    Color colour;
                    if (Cover(fan, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, c, colour))
                        bitmap.SetPixel(row * cell + x, place * cell + y, Color(Vector3(colour) * light * dim, 1.0f));
                }
        }
    return bitmap;
}
