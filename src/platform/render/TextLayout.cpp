/*
 * Breaks text into lines and positions their glyphs in a rectangle. Arrange gets its lines from
 * Lines, finds the first baseline from the height of the whole block, and steps down from there
 * with y pointing up.
 */
#include "platform/render/TextLayout.h"

#include <sstream>

namespace platform {

std::vector<std::string> TextLayout::Lines(const Font& font, const std::string& text, float size, float maxWidth)
{
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (maxWidth <= 0.0f) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word, line;
        // Tells an empty line from one that has words, so the first word is taken however wide it
        // is.
        bool any = false;
        // Reading by words drops leading and repeated spaces; unwrapped text keeps them.
        while (words >> word) {
            const std::string longer = any ? line + " " + word : word;
            if (any && font.Width(longer, size) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            any = true;
        }
        lines.push_back(line);
    }
    // getline reports nothing after a final '\n', so "a\n" needs its empty second line added here.
    if (!text.empty() && text.back() == '\n')
        lines.emplace_back();
    return lines;
}

std::vector<Font::Quad> TextLayout::Arrange(const Font& font, const std::string& text, float size, const Rect& rect,
                                            TextAlignment alignment)
{
    const std::vector<std::string> lines = Lines(font, text, size, rect.size.x);
    const auto index = static_cast<int>(alignment);
    // Index 5, for example, is column 2 and row 1: right, middle.
    const int column = index % 3, row = index / 3;  // left/centre/right, upper/middle/lower
    const float ascent = font.Ascent(size), descent = font.Descent(size), step = font.LineHeight(size);
    const float below = step * static_cast<float>(lines.size() > 0 ? lines.size() - 1 : 0);
    const float height = ascent - descent + below;
    // Descent is negative below the baseline. With ascent 8, descent -2, step 12 and two lines,
    // the height is 22, so in the middle row the baselines lie at +3 and -9 from the centre and
    // the block spans +11 to -11.
    const float baseline = row == 0   ? rect.Max().y - ascent
                           : row == 1 ? rect.Center().y + height / 2.0f - ascent
                                      : rect.min.y - descent + below;
    std::vector<Font::Quad> quads;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = font.Width(lines[i], size);
        const float x = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - width / 2.0f : rect.Max().x - width;
        for (const Font::Quad& q : font.Layout(lines[i], size, {x, baseline - step * static_cast<float>(i)}))
            quads.push_back(q);
    }
    return quads;
}

} // namespace platform
