#include "platform/render/Font.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include "platform/services/InputFile.h"

namespace platform {

// Defined here so that the header does not need stb_truetype. The destructor is defaulted in this
// file for the same reason: unique_ptr needs the complete type to delete it.
struct Font::FontInfo {
    stbtt_fontinfo info;
};

namespace {

constexpr int kAtlasSize = 1024;
// A large font with every script of the world is some tens of megabytes.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;
constexpr int kGlyphPadding = 8;

// A run of consecutive characters: {0x2190, 4} covers U+2190 to U+2193.
struct Range {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1, and the bullets, dashes, arrows and stars of menus.
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2013, 2}, {0x2022, 1}, {0x2026, 1},
                             {0x2190, 4}, {0x2605, 2}, {0x2713, 1}};

} // namespace

namespace {

std::string FontFile(const std::string& assetsDir, const std::string& name)
{
    const std::filesystem::path own = std::filesystem::path(assetsDir) / "fonts" / name;
    // With an error code, exists reports failure instead of throwing, and a failure leads to the
    // system path. That path is not checked here; the constructor throws if it cannot be read.
    std::error_code error;
    if (std::filesystem::exists(own, error))
        return own.string();
    return "/usr/share/fonts/truetype/dejavu/" + name;
}

} // namespace

std::string Font::DefaultFile(const std::string& assetsDir) { return FontFile(assetsDir, "DejaVuSans.ttf"); }

std::string Font::BoldFile(const std::string& assetsDir) { return FontFile(assetsDir, "DejaVuSans-Bold.ttf"); }

Font::Font(const std::string& file, float bakedEmPixels) : info_(std::make_unique<FontInfo>()), baked_(bakedEmPixels)
{
    const std::string bytes = InputFile::Read(file, kMaxFontBytes);
    data_.assign(bytes.begin(), bytes.end());
    if (data_.empty() || !stbtt_InitFont(&info_->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
        throw std::runtime_error(file + ": not a TrueType font (or missing)");

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_->info, 1.0f);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    lineHeight_ = (ascent - descent + gap) * scale;

    std::vector<unsigned char> coverage(kAtlasSize * kAtlasSize);
    stbtt_pack_context pack;
    // Glyphs lie far enough apart that the atlas's smaller mipmap levels,
    // which small labels read, never blend in a neighbour's edge.
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, kGlyphPadding, nullptr))
        throw std::runtime_error(file + ": cannot start packing the glyphs");
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges) {
        packed.emplace_back(r.count);
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(bakedEmPixels);  // sizes are em sizes
        range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        range.num_chars = r.count;
        range.chardata_for_range = packed.back().data();
        ranges.push_back(range);
    }
    const int fitted = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (!fitted)
        throw std::runtime_error(file + ": the glyphs do not fit the atlas");

    for (std::size_t r = 0; r < std::size(kRanges); ++r)
        for (int i = 0; i < kRanges[r].count; ++i) {
            const char32_t c = kRanges[r].first + static_cast<char32_t>(i);
            const int index = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(c));
            if (index == 0 && c != U' ')
                continue;  // not in this font
            float x = 0.0f, y = 0.0f;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[r].data(), kAtlasSize, kAtlasSize, i, &x, &y, &q, 0);
            Glyph g;
            g.index = index;
            g.offsetMin = {q.x0, -q.y1};
            g.offsetMax = {q.x1, -q.y0};
            // The atlas is stored bottom row first, so v runs the other way.
            g.uvMin = {q.s0, 1.0f - q.t1};
            g.uvMax = {q.s1, 1.0f - q.t0};
            g.advance = x;
            glyphs_[c] = g;
        }

    atlas_ = Bitmap(kAtlasSize, kAtlasSize, Color(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            atlas_.Data()[(static_cast<std::size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4 + 3] =
                coverage[static_cast<std::size_t>(y) * kAtlasSize + x];
}

Font::~Font() = default;

void Font::ReleaseAtlas() { atlas_ = Bitmap(); }

// Characters outside the atlas show as a question mark, including the U+FFFD that Decode gives for
// broken bytes. If the font has no question mark either, at throws std::out_of_range.
const Font::Glyph& Font::Find(char32_t c) const
{
    const auto it = glyphs_.find(c);
    if (it != glyphs_.end())
        return it->second;
    return glyphs_.at(U'?');
}

std::vector<char32_t> Font::Decode(const std::string& utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The leading bits give the sequence length, or 0 for a byte that cannot start one. For C3
        // A9, b >> 5 is 6, so the length is 2; c starts as 3, and (3 << 6) | 0x29 gives U+00E9.
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // A broken sequence shows as one replacement mark and reading goes on after its first byte.
        out.push_back(valid ? c : U'\uFFFD');
        i += valid ? length : 1;
    }
    return out;
}

template <typename Visit>
void Font::Walk(const std::string& utf8, Visit visit) const
{
    Vector2 pen{0.0f};
    int line = 0;
    int previous = 0;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_->info, baked_);
    for (char32_t c : Decode(utf8)) {
        if (c == U'\n') {
            pen = {0.0f, pen.y - lineHeight_ * baked_};
            // Kerning must not reach across a line break.
            previous = 0;
            ++line;
            continue;
        }
        const Glyph& g = Find(c);
        // Kerning comes from the font in its own units, so it is scaled to baked pixels before it
        // joins the pen.
        if (previous)
            pen.x += stbtt_GetGlyphKernAdvance(&info_->info, previous, g.index) * scale;
        visit(g, pen, line);
        pen.x += g.advance;
        previous = g.index;
    }
}

std::vector<Font::Quad> Font::Layout(const std::string& utf8, float size, Vector2 origin) const
{
    std::vector<Quad> quads;
    const float k = size / baked_;
    Walk(utf8, [&](const Glyph& g, Vector2 pen, int) {
        // A glyph without area, such as a space, moves the pen but needs no quad.
        if (g.offsetMax.x > g.offsetMin.x)
            quads.push_back({origin + (pen + g.offsetMin) * k, origin + (pen + g.offsetMax) * k, g.uvMin, g.uvMax});
    });
    return quads;
}

float Font::Width(const std::string& utf8, float size) const
{
    // One line exists from the start, so empty text has width 0 and max_element has something to
    // point at.
    std::vector<float> lines(1, 0.0f);
    Walk(utf8, [&](const Glyph& g, Vector2 pen, int line) {
        lines.resize(std::max<std::size_t>(lines.size(), static_cast<std::size_t>(line) + 1), 0.0f);
        lines[line] = pen.x + g.advance;
    });
    return *std::max_element(lines.begin(), lines.end()) * size / baked_;
}

} // namespace platform
