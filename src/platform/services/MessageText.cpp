#include "platform/services/MessageText.h"

#include <cstdio>

namespace platform {

std::string Shown(std::string_view text, std::size_t most)
{
    std::string shown;
    std::size_t i = 0;
    for (; i < text.size() && shown.size() < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (i == text.size())
        return shown;
    // Cut on a character's first byte, not inside a UTF-8 sequence.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) {
        --i;
        shown.pop_back();
    }
    return shown + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string OneLine(std::string_view text) { return Shown(text, 1000); }

} // namespace platform
