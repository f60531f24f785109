#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace platform {

// A TrueType font baked once into a glyph atlas (Latin-1 and a few symbols),
// laid out at any size by scaling; a size is the em height in screen units. Layout is plain arithmetic, so label sizes
// are the same headless and in the window.
class Font {
public:
    struct Quad {
        Vector2 min, max;      // screen units, y up
        Vector2 uvMin, uvMax;  // in the atlas
    };

    // Throws std::runtime_error naming the file when it cannot be read.
    explicit Font(const std::string& file, float bakedEmPixels = 48.0f);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font: fonts/DejaVuSans.ttf in the assets, else Debian's copy.
    static std::string DefaultFile(const std::string& assetsDir);
    // The bold face of headings and numbers: fonts/DejaVuSans-Bold.ttf, else Debian's copy.
    static std::string BoldFile(const std::string& assetsDir);

    // White glyphs whose alpha is their coverage.
    const Bitmap& Atlas() const { return atlas_; }
    // Frees the atlas once it is uploaded: laying text out needs only the glyphs' places.
    void ReleaseAtlas();

    // One quad per visible glyph of each line ('\n' breaks), the first
    // baseline starting at origin, later lines below it.
    std::vector<Quad> Layout(const std::string& utf8, float size, Vector2 origin) const;
    // The width of the widest line.
    float Width(const std::string& utf8, float size) const;
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // below the baseline, negative
    float LineHeight(float size) const { return lineHeight_ * size; }

    static std::vector<char32_t> Decode(const std::string& utf8);

private:
    struct Glyph {
        int index = 0;              // in the font, for kerning
        Vector2 offsetMin, offsetMax;  // from the pen, baked pixels, y up
        Vector2 uvMin, uvMax;
        float advance = 0.0f;       // baked pixels
    };
    struct FontInfo;

    const Glyph& Find(char32_t c) const;
    // Calls visit(glyph, pen position in baked pixels, line index) for every glyph.
    template <typename Visit>
    void Walk(const std::string& utf8, Visit visit) const;

    std::vector<unsigned char> data_;
    std::unique_ptr<FontInfo> info_;
    std::map<char32_t, Glyph> glyphs_;
    Bitmap atlas_;
    float baked_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;  // per unit of size
};

} // namespace platform
