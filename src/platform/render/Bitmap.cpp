#include "platform/render/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <stb_image.h>
#include <stb_image_write.h>
#include "platform/services/InputFile.h"

namespace platform {
namespace {
// Far above any texture a phone takes.
constexpr std::uintmax_t kMaxImageBytes = 64u << 20;
// Clamps, then rounds to nearest: 0.5 gives 128, and 1.2 gives 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

Bitmap::Bitmap(int width, int height, const Color& fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4)
{
    const std::uint8_t texel[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], texel, 4);
}

// The coordinates must lie inside the bitmap. In a bitmap 4 wide, (1, 2) starts at byte (2 * 4 +
// 1) * 4 = 36.
Color Bitmap::Pixel(int x, int y) const
{
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Bitmap::SetPixel(int x, int y, const Color& color)
{
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = Byte(color.r);
    p[1] = Byte(color.g);
    p[2] = Byte(color.b);
    p[3] = Byte(color.a);
}

Bitmap Bitmap::HalfSize() const
{
    Bitmap half;
    // Odd edges round down, so a width of 5 gives 2 and the last column is not read.
    half.width_ = std::max(1, width_ / 2);
    half.height_ = std::max(1, height_ / 2);
    half.pixels_.resize(static_cast<std::size_t>(half.width_) * half.height_ * 4);
    // An edge of 1 reads its one row or column twice.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // A zero offset makes both reads of a pair hit the same texel, which keeps an edge of 1 inside
    // the array.
    const std::size_t across = width_ > 1 ? 4 : 0;
    const std::size_t up = height_ > 1 ? row : 0;
    std::uint8_t* out = half.pixels_.data();
    for (int y = 0; y < half.height_; ++y) {
        const std::uint8_t* below = pixels_.data() + static_cast<std::size_t>(2 * y) * row;
        const std::uint8_t* above = below + up;
        for (int x = 0; x < half.width_; ++x, below += 2 * across, above += 2 * across)
            for (std::size_t c = 0; c < 4; ++c) {
                // The order of rounding shows in the result: 10 and 11 below give 11, 10 and 10
                // above give 10, and together they give 11, although the plain mean is 10.25.
                const int lower = (below[c] + below[c + across] + 1) >> 1;
                const int upper = (above[c] + above[c + across] + 1) >> 1;
                *out++ = static_cast<std::uint8_t>((lower + upper + 1) >> 1);
            }
    }
    return half;
}

Bitmap Bitmap::ReadFile(const std::string& file)
{
    InputFile::Check(file, kMaxImageBytes);
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data)
        throw std::runtime_error(file + ": cannot read the image: " + stbi_failure_reason());
    Bitmap bitmap;
    bitmap.width_ = w;
    bitmap.height_ = h;
    bitmap.pixels_.resize(static_cast<std::size_t>(w) * h * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&bitmap.pixels_[(h - 1 - y) * row], data + y * row, row);
    stbi_image_free(data);
    return bitmap;
}

void Bitmap::WritePng(const std::string& file) const
{
    const int stride = width_ * 4;
    // PNG rows run from the top: start at the last row and step backwards.
    const std::uint8_t* top = pixels_.data() + static_cast<std::size_t>(height_ - 1) * stride;
    // The negative stride walks down through memory: at 4 x 3 the rows start at bytes 32, 16 and
    // 0. An empty bitmap throws like a failed write.
    if (Empty() || !stbi_write_png(file.c_str(), width_, height_, 4, top, -stride))
        throw std::runtime_error(file + ": cannot write the PNG image");
}

} // namespace platform
