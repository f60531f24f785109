#pragma once
#include "platform/render/Bitmap.h"

// The ice with its markings, for a plane twice as long (z) as wide (x): red
// centre and goal lines, blue lines, face-off circles and goal creases.
class RinkMarkings {
public:
    static constexpr const char* kTexture = "Rink";

    static platform::Bitmap Paint(int width = 512);

    static constexpr platform::Color kIce{0.92f, 0.96f, 1.0f, 1.0f};
    static constexpr platform::Color kRedLine{0.82f, 0.1f, 0.12f, 1.0f};
    static constexpr platform::Color kBlueLine{0.1f, 0.27f, 0.78f, 1.0f};
    static constexpr platform::Color kCrease{0.55f, 0.78f, 1.0f, 1.0f};
};
