#include <gtest/gtest.h>

#include <string>
#include "platform/services/MessageText.h"

using platform::Shown;

namespace {

TEST(MessageText, ShowsNamesOnOneShortLine)
{
    const struct {
        std::string text;
        std::size_t most;
        std::string shown;
    } cases[] = {
        {"Puck", 80, "Puck"},
        {"two\nlines\tand\r\x01", 80, "two\\nlines\\tand\\x0d\\x01"},
        {std::string(1 << 20, 'a'), 5, "aaaaa... (1048576 bytes)"},
        // Never half a character: "é" is two bytes.
        {"ab\xc3\xa9\xc3\xa9", 3, "ab... (6 bytes)"},
        {"ab\xc3\xa9\xc3\xa9", 4, "ab\xc3\xa9... (6 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.text, c.most), c.shown);
    const std::string line = platform::OneLine(std::string(100000, '\n'));
    EXPECT_LT(line.size(), 1100u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

} // namespace
