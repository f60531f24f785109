#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/core/Math.h"

namespace platform {

// RGBA pixels, 8 bits a channel, rows from the bottom up (as GL stores
// textures and the screen's y runs).
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, const Color& fill = Color(0.0f));

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    const std::uint8_t* Data() const { return pixels_.data(); }
    std::uint8_t* Data() { return pixels_.data(); }

    // x to the right, y up from the bottom row; colour channels in 0..1.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);

    // The next smaller mipmap level: each texel the mean of a 2 x 2 block,
    // the two texels of a row first, then the two rows, each rounding half
    // up, as the GL drivers' linear blit makes it. An edge of 1 stays 1.
    Bitmap HalfSize() const;

    // Reads a PNG (or any image stb_image reads); throws std::runtime_error naming the file.
    static Bitmap ReadFile(const std::string& file);
    // Writes a PNG; throws std::runtime_error naming the file.
    void WritePng(const std::string& file) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace platform
