/*
 * Runs platform::Log and compares two views of the same lines: the list it keeps in memory and
 * what its sinks receive. Each test makes its own Log, adds a sink that captures local variables
 * by reference, and only then writes, so the sink sees the lines from the first one on. SetKeep
 * changes what stays in memory, while the sinks go on getting every line.
 */
#include <gtest/gtest.h>
#include "platform/services/Log.h"

TEST(Log, KeepsLinesInOrderAndFeedsSinks)
{
    platform::Log log;
    std::vector<std::string> seen;
    // Lines() gives the text alone, so the prefix added here is what shows that the level reaches
    // the sink.
    log.AddSink([&](platform::Log::Level level, const std::string& line) {
        seen.push_back((level == platform::Log::Level::Error ? "E " : "I ") + line);
    });
    log.Info("3 // 2");
    log.Error("Not exist team with id 9");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"3 // 2", "Not exist team with id 9"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"I 3 // 2", "E Not exist team with id 9"}));
}

TEST(Log, KeepsOnlyTheLatestLinesWhenAsked)
{
    platform::Log log;
    std::size_t sunk = 0;
    log.AddSink([&sunk](platform::Log::Level, const std::string&) { ++sunk; });
    log.SetKeep(platform::Keep::Latest);
    const std::size_t lines = 10 * platform::Log::kLatestLines;
    for (std::size_t i = 0; i < lines; ++i)
        log.Info("line " + std::to_string(i));
    EXPECT_EQ(sunk, lines) << "every line still reaches the file";
    // The count is held to a range, from kLatestLines to just under twice that, which lets the log
    // drop old lines in bulk instead of one per call.
    EXPECT_GE(log.Lines().size(), platform::Log::kLatestLines);
    EXPECT_LT(log.Lines().size(), 2 * platform::Log::kLatestLines);
    EXPECT_EQ(log.Lines().back(), "line " + std::to_string(lines - 1));
}

TEST(Log, KeepsNothingInMemoryWhenAskedYetFeedsSinks)
{
    platform::Log log;
    std::vector<std::string> seen;
    log.AddSink([&](platform::Log::Level, const std::string& line) { seen.push_back(line); });
    log.Info("before");
    log.SetKeep(platform::Keep::Nothing);
    log.Error("after");
    // Empty even though "before" was written under the earlier setting: the switch also drops
    // lines already kept.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after"}));
}

// Lines are put together in strings made ahead, a batch at a time: past a
// batch, with lines longer than their room and with parts joined, every line
// is kept whole and in order, and the kept list grows only with a batch.
TEST(Log, KeepsEveryLineWholeAcrossBatchesOfMadeAheadStrings)
{
    platform::Log log;
    std::vector<std::string> seen, expected;
    log.AddSink([&](platform::Log::Level, const std::string& line) { seen.push_back(line); });
    const std::string defender = "HalfbackNear";
    const std::string longLine(3 * platform::Log::kLineRoom, 'x');
    std::size_t room = log.Lines().capacity();
    for (std::size_t i = 0; i < 3 * platform::Log::kSpareLines; ++i) {
        if (i % 7 == 0) {
            log.Info({"GOAL by defender ", defender});
            expected.push_back("GOAL by defender HalfbackNear");
        } else if (i % 7 == 1) {
            log.Error(longLine);
            expected.push_back(longLine);
        } else {
            log.Info(std::to_string(i) + " // 2");
            expected.push_back(std::to_string(i) + " // 2");
        }
        if (log.Lines().capacity() != room) {
            // Growth is accepted just where a batch begins, at i = 0, kSpareLines and 2 *
            // kSpareLines.
            EXPECT_EQ(i % platform::Log::kSpareLines, 0u) << "the kept list grew inside a batch, at line " << i;
        }
        room = log.Lines().capacity();
    }
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(seen, expected);
}
