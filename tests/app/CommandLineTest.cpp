#include <gtest/gtest.h>

#include <stdexcept>
#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsTheWindowFlags)
{
    const CommandLine line =
        CommandLine::Parse({"--screenshot", "shot.png", "--frames", "12", "--scene", "Level2", "--stats", "--debug",
                            "--size", "720x1280", "--safe-area", "132,0,96,8"});
    EXPECT_EQ(line.screenshotFile, "shot.png");
    EXPECT_EQ(line.frames, 12);
    EXPECT_TRUE(line.stats);
    EXPECT_TRUE(line.debug);
    EXPECT_FALSE(line.headless);
    EXPECT_EQ(line.width, 720);
    EXPECT_EQ(line.height, 1280);
    EXPECT_EQ(line.safeArea, (platform::SafeAreaInsets{132, 0, 96, 8}));
    // The level selector works headless too.
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--debug"}).debug);
    const CommandLine replay =
        CommandLine::Parse({"--replay", "s.jsonl", "--record", "again.jsonl", "--frames", "9", "--trace", "t.jsonl"});
    EXPECT_EQ(replay.replayFile, "s.jsonl");
    EXPECT_EQ(replay.recordFile, "again.jsonl");
    EXPECT_EQ(replay.traceFile, "t.jsonl");
    const CommandLine plain = CommandLine::Parse({});
    EXPECT_TRUE(plain.screenshotFile.empty());
    EXPECT_FALSE(plain.stats);
    EXPECT_FALSE(plain.frames);
    EXPECT_EQ(plain.safeArea, platform::SafeAreaInsets{});
}

TEST(CommandLine, RefusesWindowFlagsThatCannotWork)
{
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--screenshot"}, "--screenshot: a value is missing"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--headless", "--stats"}, "--stats needs the window"},
        {{"--screenshot", "a.png", "--seconds", "2"}, "--screenshot counts frames"},
        // A replay plays what its file says, and nothing else.
        {{"--replay", "s.jsonl", "--seed", "3"}, "--seed does not go with --replay"},
        {{"--scene", "Level2", "--replay", "s.jsonl"}, "--scene does not go with --replay"},
        {{"--headless", "--replay", "s.jsonl", "--autoplay"}, "--autoplay does not go with --replay"},
        {{"--replay", "s.jsonl", "--input", "i.json"}, "--input does not go with --replay"},
        {{"--replay", "s.jsonl", "--size", "10x10"}, "--size does not go with --replay"},
        {{"--replay", "s.jsonl", "--safe-area", "0,0,0,0"}, "--safe-area does not go with --replay"},
        {{"--replay", "s.jsonl", "--seconds", "3"}, "use --frames to stop sooner"},
        {{"--simulate", "2", "--record", "s.jsonl"}, "--record does not go with --simulate"},
        {{"--simulate", "2", "--trace", "t.jsonl"}, "--trace does not go with --simulate"},
        // The safe area: four pixel counts, none negative.
        {{"--safe-area", "132,0,96"}, "--safe-area: expected four pixel counts TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "132,0,96,0,5"}, "--safe-area: expected four pixel counts"},
        {{"--safe-area", "132,,96,0"}, "--safe-area: expected a number from 0 to 16384, got \"\""},
        {{"--safe-area", "132,0,-96,0"}, "got \"-96\""},
        {{"--safe-area", "top,0,0,0"}, "got \"top\""},
    };
    for (const auto& c : cases) {
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << c.said;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
}

// "--flag=value" reads as "--flag value"; a value that looks like the next
// flag is taken as that flag, so the value is missing; what is echoed back
// stays one short line.
TEST(CommandLine, TakesValuesAsPeopleWriteThem)
{
    const CommandLine line = CommandLine::Parse({"--headless", "--scene=ClassicLevel", "--seconds=2.5", "--input=--odd.json"});
    EXPECT_EQ(line.scene, "ClassicLevel");
    EXPECT_EQ(line.seconds, 2.5);
    EXPECT_EQ(line.inputFile, "--odd.json") << "a value given with = may look like a flag";
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--scene", "--seconds", "2"}, "--scene: a value is missing"},
        {{"--headless", "--report", "--autoplay"}, "--report: a value is missing"},
        {{"--headless=yes"}, "--headless takes no value, got \"yes\""},
        {{"--replay=s.jsonl", "--seed=3"}, "--seed does not go with --replay"},
        {{"--bogus\nflag"}, "unknown flag \"--bogus\\nflag\""},
        {{"--size", "540x" + std::string(100000, '9')}, "... (100000 bytes)\""},
    };
    for (const auto& c : cases) {
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << c.said;
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.said), std::string::npos) << what;
            EXPECT_LT(what.size(), 300u);
        }
    }
}

} // namespace
