#include <gtest/gtest.h>
#include "platform/services/Log.h"

TEST(Log, KeepsLinesInOrderAndFeedsSinks)
{
    platform::Log log;
    std::vector<std::string> seen;
    log.AddSink([&](platform::Log::Level level, const std::string& line) {
        seen.push_back((level == platform::Log::Level::Error ? "E " : "I ") + line);
    });
    log.Info("3 // 2");
    log.Error("Not exist team with id 9");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"3 // 2", "Not exist team with id 9"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"I 3 // 2", "E Not exist team with id 9"}));
}
