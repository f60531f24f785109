#pragma once
#include "platform/render/Bitmap.h"

// A crowd on its seats, rows across the width (u) and seats along the
// height (v); the rows darken from the front (u = 0) to the back, where the
// arena's light gives out.
class CrowdPicture {
public:
    static constexpr const char* kTexture = "Crowd";

    static platform::Bitmap Paint(int rows = 16, int seats = 64, int cell = 8);
};
