#pragma once
#include <string>
#include "platform/render/Bitmap.h"

namespace platform {

// Turns texture names into pixels: the textures drawn in code, else the
// image textures/NAME.png of the assets folder.
//   "White" - one white pixel (the default of untextured materials)
//   "Blob"  - a white disc fading out to its rim (blob shadows, particles)
//   "Star"  - a white five-pointed star (stun stars)
//   "Disc"  - a solid white disc with a smooth rim (marks)
//   "Cross" - a white diagonal cross (marks that must not read as a disc)
//   "Round" - a white disc touching the edges, cut in nine for rounded
//             corners of any radius
//   "Chevron" - a white arrowhead pointing down (a dropdown that opens)
//   "Speaker", "SpeakerOff" - a white loudspeaker with sound waves, or
//             with a cross where the waves were
//   "Rink"  - the ice with its markings, for a plane twice as long (z) as
//             wide (x): red centre and goal lines, blue lines, face-off
//             circles and goal creases
class TextureLibrary {
public:
    explicit TextureLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // Throws std::runtime_error naming the texture and the file it looked for.
    Bitmap Load(const std::string& name) const;

    static Bitmap Blob(int size = 64);
    static Bitmap Star(int size = 64);
    static Bitmap SolidDisc(int size = 64);
    static Bitmap Cross(int size = 64);
    static Bitmap Round(int size = 64);
    static Bitmap Chevron(int size = 64);
    static Bitmap Speaker(bool on, int size = 64);
    static Bitmap Rink(int width = 512);
    // A crowd on its seats, rows across the width (u) and seats along the
    // height (v); the rows darken from the front (u = 0) to the back, where
    // the arena's light gives out.
    static Bitmap Crowd(int rows = 16, int seats = 64, int cell = 8);

    static constexpr Color kIce{0.92f, 0.96f, 1.0f, 1.0f};
    static constexpr Color kRedLine{0.82f, 0.1f, 0.12f, 1.0f};
    static constexpr Color kBlueLine{0.1f, 0.27f, 0.78f, 1.0f};
    static constexpr Color kCrease{0.55f, 0.78f, 1.0f, 1.0f};

private:
    std::string assetsDir_;
};

} // namespace platform
