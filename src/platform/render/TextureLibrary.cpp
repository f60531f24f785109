#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include "platform/render/SignedDistance.h"

namespace platform {

Bitmap TextureLibrary::Load(const std::string& name) const
{
    if (name == "White")
        return Bitmap(1, 1, Color(1.0f));
    if (name == "Blob")
        return Blob();
    if (name == "Disc")
        return SolidDisc();
    if (name == "Cross")
        return Cross();
    if (name == "Round")
        return Round();
    if (name == "Chevron")
        return Chevron();
    if (const auto painted = painted_.find(name); painted != painted_.end())
        return painted->second();
    const std::filesystem::path file = std::filesystem::path(assetsDir_) / "textures" / (name + ".png");
    if (!std::filesystem::exists(file))
        throw std::runtime_error("texture \"" + name + "\": not built in, not painted by the game and no file " + file.string());
    return Bitmap::ReadFile(file.string());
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

Bitmap TextureLibrary::SolidDisc(int size) { return SignedDistance::Paint(size, SignedDistance::Disc({0.0f, 0.0f}, 0.9f)); }

Bitmap TextureLibrary::Cross(int size)
{
    // Two bars along the diagonals, ending short of the corners.
    return SignedDistance::Paint(size, [](Vector2 p) {
        const float along = std::max(std::abs(p.x), std::abs(p.y)) - 0.8f;
        const float bar = std::min(std::abs(p.x - p.y), std::abs(p.x + p.y)) / std::sqrt(2.0f) - 0.2f;
        return std::max(bar, along);
    });
}

Bitmap TextureLibrary::Round(int size) { return SignedDistance::Paint(size, SignedDistance::Disc({0.0f, 0.0f}, 1.0f)); }

Bitmap TextureLibrary::Chevron(int size)
{
    // A thick V: two bars meeting at the tip below the middle.
    return SignedDistance::Paint(size, [](Vector2 p) {
        const Vector2 q(std::abs(p.x), p.y + 0.35f);
        const Vector2 along = Normalized(Vector2(1.0f, 1.0f));
        const float t = std::clamp(glm::dot(q, along), 0.0f, 0.95f);
        return glm::length(q - along * t) - 0.2f;
    });
}

} // namespace platform
