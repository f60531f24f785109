#pragma once
#include <string>
#include <vector>
#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Places a label in a rectangle: lines break at '\n' and wrap between words
// at the rectangle's width (a word wider than that stands alone), each line
// is aligned on its own, and the block of lines is aligned vertically.
class TextLayout {
public:
    // maxWidth 0 or less: no wrapping.
    static std::vector<std::string> Lines(const Font& font, const std::string& text, float size, float maxWidth);
    static std::vector<Font::Quad> Arrange(const Font& font, const std::string& text, float size, const Rect& rect,
                                           TextAlignment alignment);
};

} // namespace platform
