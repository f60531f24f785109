#pragma once
#include <string>
#include "platform/render/Bitmap.h"

// The crowd on its seats, rows across the width (u, the front row at u = 0)
// and seats along the height (v): each fan a shirt with shoulders, a head
// and arms, the rows' seat backs between them, brighter at the front and in
// the middle where the arena's lights fall. Drawn in a few poses, each in
// kFrames steps that play in a loop: every fan bobs on a phase of their own,
// cheering fans jump with their arms up as a wave runs along the stand, a
// let-down crowd slumps, a near miss brings them half up with their hands
// at their heads.
class CrowdPicture {
public:
    enum class Pose { Idle, Cheer, Sag, Ooh };
    static constexpr int kFrames = 8;
    static constexpr const char* kTexture = "Crowd";  // idle, its first step

    // The texture name of a pose's step.
    static std::string Name(Pose pose, int frame);

    static platform::Bitmap Paint(Pose pose = Pose::Idle, int frame = 0, int rows = 10, int seats = 40, int cell = 16);
};
