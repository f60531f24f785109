/*
 * Checks how text is broken into lines and placed in a rectangle, using the metrics of the real
 * default font. Lines gives the broken text, while Arrange gives one quad per glyph, whose joint
 * bounds Extent measures. Expected places are worked out from the font's own ascent and descent,
 * with tolerances for the side bearings and outlines of the glyphs.
 */
#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"

using namespace platform;

namespace {

const Font& TheFont()
{
    // Loaded on first use and shared by the tests after that.
    static const Font font(Font::DefaultFile(HOCKEY_SOURCE_ASSETS));
    return font;
}

struct Box {
    // Starts inside out, so the first quad sets both corners. With no quads it stays that way.
    Vector2 min{1e9f}, max{-1e9f};
};
Box Extent(const std::vector<Font::Quad>& quads)
{
    Box b;
    for (const Font::Quad& q : quads) {
        b.min = glm::min(b.min, q.min);
        b.max = glm::max(b.max, q.max);
    }
    return b;
}

TEST(TextLayout, WrapsBetweenWordsAtTheWidth)
{
    const Font& font = TheFont();
    const float size = 20.0f;
    // The limit is measured, not fixed: just wide enough for the two expected lines. The
    // assertions below make sure one more word would overflow it.
    const float width = std::max(font.Width("PRESS TO", size), font.Width("START THE", size)) + 1.0f;
    ASSERT_GT(font.Width("PRESS TO START", size), width);
    ASSERT_GT(font.Width("START THE MATCH", size), width);
    EXPECT_EQ(TextLayout::Lines(font, "PRESS TO START THE MATCH", size, width),
              (std::vector<std::string>{"PRESS TO", "START THE", "MATCH"}));
    EXPECT_EQ(TextLayout::Lines(font, "GOAL!\nx2", size, width), (std::vector<std::string>{"GOAL!", "x2"}));
    // A word wider than the limit stays whole on its own line.
    EXPECT_EQ(TextLayout::Lines(font, "UNBREAKABLEWORD", size, 10.0f), (std::vector<std::string>{"UNBREAKABLEWORD"}));
    // A width of zero turns wrapping off.
    EXPECT_EQ(TextLayout::Lines(font, "a b", size, 0.0f), (std::vector<std::string>{"a b"}));
    // Line breaks in the text count even when nothing stands between or after them, so a closing
    // one gives a last empty line.
    EXPECT_EQ(TextLayout::Lines(font, "a\n\nb\n", size, 100.0f), (std::vector<std::string>{"a", "", "b", ""}));
}

// Every alignment puts the block against the named edges of the rectangle.
TEST(TextLayout, AlignsTheBlockInsideItsRectangle)
{
    const Font& font = TheFont();
    const Rect rect{{100, 200}, {300, 120}};
    const float size = 24.0f;
    const float capHeight = 0.73f * size;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Box b = Extent(TextLayout::Arrange(font, "HEH", size, rect, static_cast<TextAlignment>(i)));
        // The alignments are numbered row by row from the top left: 5 is row 1, column 2, the
        // middle right.
        const int column = i % 3, row = i / 3;
        const float width = b.max.x - b.min.x;
        if (column == 0) {
            EXPECT_NEAR(b.min.x, rect.min.x, 3.0f);
        }
        if (column == 1) {
            EXPECT_NEAR((b.min.x + b.max.x) / 2.0f, rect.Center().x, 1.5f);
        }
        if (column == 2) {
            EXPECT_NEAR(b.max.x, rect.Max().x, 3.0f);
        }
        EXPECT_NEAR(b.max.y - b.min.y, capHeight, 1.5f) << "capitals stand on the baseline";
        if (row == 0) {
            // With y upwards, the first baseline lies one ascent below the top edge, and the
            // capitals rise from it by their height.
            EXPECT_NEAR(b.max.y, rect.Max().y - font.Ascent(size) + capHeight, 1.5f);
        }
        if (row == 1) {
            EXPECT_NEAR((b.min.y + b.max.y) / 2.0f, rect.Center().y, 1.5f) << "capitals look centred";
        }
        if (row == 2) {
            EXPECT_NEAR(b.min.y, rect.min.y - font.Descent(size), 1.5f);
        }
        EXPECT_GT(width, 0.0f);
    }
}

TEST(TextLayout, CentresEachLineOnItsOwn)
{
    const Font& font = TheFont();
    const Rect rect{{0, 0}, {400, 200}};
    const auto quads = TextLayout::Arrange(font, "WWWWWW\nI", 30.0f, rect, TextAlignment::MiddleCenter);
    // Six letters and one: the line break makes no quad, so the last quad is the lone I.
    ASSERT_EQ(quads.size(), 7u);
    const Font::Quad& i = quads.back();
    EXPECT_NEAR((i.min.x + i.max.x) / 2.0f, 200.0f, 1.5f);
    EXPECT_NEAR((Extent(quads).min.y + Extent(quads).max.y) / 2.0f, 100.0f, 2.0f);
}

} // namespace
