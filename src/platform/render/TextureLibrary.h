#pragma once
#include <functional>
#include <map>
#include <string>
#include "platform/render/Bitmap.h"

namespace platform {

// Turns texture names into pixels: the engine's own plain shapes, the
// pictures the game painted in code and added by name, else the image
// textures/NAME.png of the assets folder. The engine's own:
//   "White" - one white pixel (the default of untextured materials)
//   "Blob"  - a white disc fading out to its rim (blob shadows, particles)
//   "Disc"  - a solid white disc with a smooth rim (marks)
//   "Cross" - a white diagonal cross (marks that must not read as a disc)
//   "Round" - a white disc touching the edges, cut in nine for rounded
//             corners of any radius
//   "Chevron" - a white arrowhead pointing down (a dropdown that opens)
class TextureLibrary {
public:
    using Paint = std::function<Bitmap()>;

    explicit TextureLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // Keeps a picture under the name, painted when it is first loaded; a
    // later one of the same name replaces it.
    void Add(const std::string& name, Paint paint) { painted_[name] = std::move(paint); }

    // Throws std::runtime_error naming the texture and the file it looked for.
    Bitmap Load(const std::string& name) const;

    static Bitmap Blob(int size = 64);
    static Bitmap SolidDisc(int size = 64);
    static Bitmap Cross(int size = 64);
    static Bitmap Round(int size = 64);
    static Bitmap Chevron(int size = 64);

private:
    std::string assetsDir_;
    std::map<std::string, Paint> painted_;
};

} // namespace platform
