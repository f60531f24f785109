#pragma once
#include "platform/render/Bitmap.h"

// A white five-pointed star, point up: the stars circling a stunned
// player's head and the burst of a goal.
class StarPicture {
public:
    static constexpr const char* kTexture = "Star";

    static platform::Bitmap Paint(int size = 64);
};
