#include "platform/render/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <stb_image.h>
#include <stb_image_write.h>

namespace platform {
namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

Bitmap::Bitmap(int width, int height, const Color& fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4)
{
    const std::uint8_t texel[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], texel, 4);
}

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
    Bitmap half(std::max(1, width_ / 2), std::max(1, height_ / 2));
    auto at = [&](int x, int y, int channel) {
        return static_cast<int>(pixels_[(static_cast<std::size_t>(std::min(y, height_ - 1)) * width_ +
                                         std::min(x, width_ - 1)) * 4 + channel]);
    };
    for (int y = 0; y < half.height_; ++y)
        for (int x = 0; x < half.width_; ++x)
            for (int c = 0; c < 4; ++c) {
                const int below = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + 1) >> 1;
                const int above = (at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 1) >> 1;
                half.pixels_[(static_cast<std::size_t>(y) * half.width_ + x) * 4 + c] =
                    static_cast<std::uint8_t>((below + above + 1) >> 1);
            }
    return half;
}

Bitmap Bitmap::ReadFile(const std::string& file)
{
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
    if (Empty() || !stbi_write_png(file.c_str(), width_, height_, 4, top, -stride))
        throw std::runtime_error(file + ": cannot write the PNG image");
}

} // namespace platform
