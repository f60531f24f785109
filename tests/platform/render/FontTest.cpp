/*
 * Checks UTF-8 decoding, text layout and the glyph atlas of a font loaded from the source assets.
 * Layout turns a string into one quad for each drawn glyph, with a position worked out from the
 * given baseline start and texture coordinates into the atlas. Positions grow upward, so a later
 * line has smaller y.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include "platform/render/Font.h"

using namespace platform;

namespace {

const Font& TheFont()
{
    // Built at the first call and shared by the tests that use it, so they load the file once per
    // process.
    static const Font font(Font::DefaultFile(HOCKEY_SOURCE_ASSETS));
    return font;
}

TEST(Font, DecodesUtf8AndMarksBrokenBytes)
{
    EXPECT_EQ(Font::Decode("Aé★"), (std::vector<char32_t>{U'A', U'é', U'★'}));
    EXPECT_EQ(Font::Decode("a\xC3"), (std::vector<char32_t>{U'a', U'\uFFFD'}));
    EXPECT_EQ(Font::Decode("\xFFz"), (std::vector<char32_t>{U'\uFFFD', U'z'}));
    // E2 opens a three-byte sequence and 98 continues it, but z cuts it short: each of the two
    // stray bytes gets its own mark and z survives.
    EXPECT_EQ(Font::Decode("\xE2\x98z"), (std::vector<char32_t>{U'\uFFFD', U'\uFFFD', U'z'}));
}

TEST(Font, LayoutScalesWithSizeAndStepsAlongTheBaseline)
{
    const Font& font = TheFont();
    const auto quads = font.Layout("LEVEL 1", 40.0f, {100, 200});
    ASSERT_EQ(quads.size(), 6u) << "the space draws nothing";
    for (std::size_t i = 1; i < quads.size(); ++i)
        EXPECT_GT(quads[i].min.x, quads[i - 1].min.x);
    // Capitals stand on the baseline and reach about the cap height.
    EXPECT_NEAR(quads[0].min.y, 200.0f, 1.0f);
    EXPECT_NEAR(quads[0].max.y - quads[0].min.y, 0.73f * 40.0f, 1.5f);
    EXPECT_NEAR(font.Width("LEVEL 1", 80.0f), 2.0f * font.Width("LEVEL 1", 40.0f), 0.01f);
    EXPECT_GT(font.Width("WWW", 20.0f), font.Width("iii", 20.0f));
    EXPECT_FLOAT_EQ(font.Width("", 20.0f), 0.0f);
    for (const auto& q : quads) {
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
        EXPECT_GE(q.uvMin.x, 0.0f);
        EXPECT_LE(q.uvMax.y, 1.0f);
    }
}

TEST(Font, LineBreaksStartBelowAtTheLeft)
{
    const Font& font = TheFont();
    const auto quads = font.Layout("AB\nE", 30.0f, {10, 100});
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[2].min.x, font.Layout("E", 30.0f, {10, 100})[0].min.x, 1e-4f);
    EXPECT_NEAR(quads[0].min.y - quads[2].min.y, font.LineHeight(30.0f), 0.5f);
    EXPECT_NEAR(font.LineHeight(30.0f), 1.16f * 30.0f, 0.3f);
    EXPECT_NEAR(font.Width("AB\nE", 30.0f), font.Width("AB", 30.0f), 1e-4f);
    // Glyphs the font lacks show as a question mark rather than vanishing.
    EXPECT_EQ(font.Layout("\xE4\xB8\xAD", 30.0f, {0, 0}).size(), 1u);
}

TEST(Font, TheAtlasHoldsGlyphCoverage)
{
    const Bitmap& atlas = TheFont().Atlas();
    ASSERT_FALSE(atlas.Empty());
    const auto q = TheFont().Layout("M", 48.0f, {0, 0}).front();
    // The middle of the M's left stem is inked.
    const int x = static_cast<int>((q.uvMin.x + (q.uvMax.x - q.uvMin.x) * 0.12f) * atlas.Width());
    // The mean of both v values is the glyph's middle row, whichever way v runs.
    const int y = static_cast<int>((q.uvMin.y + q.uvMax.y) * 0.5f * atlas.Height());
    EXPECT_GT(atlas.Pixel(x, y).a, 0.5f);
    EXPECT_EQ(atlas.Pixel(x, y).r, 1.0f);
}

TEST(Font, AMissingFileSaysWhich)
{
    // Without FAIL a constructor that throws nothing would let the test pass unnoticed.
    try {
        Font font("/nonexistent/Sans.ttf");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Sans.ttf"), std::string::npos);
    }
}

} // namespace
