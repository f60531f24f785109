#include "rink/CrowdPicture.h"

#include <cmath>
#include <cstdint>
#include <iterator>

platform::Bitmap CrowdPicture::Paint(int rows, int seats, int cell)
{
    static const platform::Color shirts[] = {{0.2f, 0.4f, 0.95f, 1}, {0.9f, 0.18f, 0.18f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                   {1.0f, 0.8f, 0.2f, 1},  {0.25f, 0.7f, 0.4f, 1},  {0.15f, 0.15f, 0.2f, 1}};
    const platform::Color seat{0.1f, 0.11f, 0.16f, 1.0f}, face{0.95f, 0.78f, 0.62f, 1.0f};
    platform::Bitmap bitmap(rows * cell, seats * cell, seat);
    for (int row = 0; row < rows; ++row)
        for (int place = 0; place < seats; ++place) {
            // A fixed scatter: the same crowd every time, about one seat in eight empty.
            std::uint32_t h = static_cast<std::uint32_t>(row * 7919 + place * 104729) * 2654435761u;
            h ^= h >> 15;
            if (h % 8 == 0)
                continue;
            // Muted toward the seats, so the crowd stays behind the game.
            const platform::Color shirt = glm::mix(seat, shirts[(h >> 4) % std::size(shirts)], 0.55f);
            const float light = 0.35f + 0.5f * static_cast<float>(rows - row) / static_cast<float>(rows);
            const float lean = static_cast<float>(static_cast<int>((h >> 8) % 3) - 1);
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    // Shoulders toward the front of the cell, a head above them toward the back.
                    const platform::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f - lean};
                    const float c = static_cast<float>(cell);
                    const bool body = p.x < c * 0.55f && std::abs(p.y - c * 0.5f) < c * 0.38f;
                    const bool head = glm::length(p - platform::Vector2(c * 0.7f, c * 0.5f)) < c * 0.2f;
                    if (body || head)
                        bitmap.SetPixel(row * cell + x, place * cell + y, platform::Color(platform::Vector3(head ? face : shirt) * light, 1.0f));
                }
        }
    return bitmap;
}
