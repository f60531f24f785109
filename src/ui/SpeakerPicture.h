#pragma once
#include "platform/render/Bitmap.h"

// The sound button's picture: a white loudspeaker with sound waves, or with
// a cross where the waves were.
class SpeakerPicture {
public:
    static constexpr const char* kOn = "Speaker";
    static constexpr const char* kOff = "SpeakerOff";

    static platform::Bitmap Paint(bool on, int size = 64);
};
