#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include "support/RunCommand.h"
#include "app/TempFolder.h"
#include "support/FileText.h"

namespace {

using Result = CommandResult;

// The executable as it starts on a machine without any display.
Result RunWithoutDisplay(const std::string& args)
{
    // env -u drops the variables for the child process alone, so the tests also work on a desktop.
    // SDL_VIDEODRIVER goes too, as it could select a driver that needs no display.
    return RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + HOCKEY_EXE + " " + args);
}


const std::string kLevels = std::string("--assets ") + HOCKEY_TEST_DATA + "/levels";

TEST(NoDisplay, SaysSoAndPlaysTheCurrentLevelOnAScratchCopy)
{
    TempFolder dir;
    std::ofstream(dir.File("prefs.json")) << R"({ "prefs": { "level": 1 } })";
    const std::string data = " --data-dir " + dir.File("data");
    ASSERT_EQ(RunWithoutDisplay("--headless --frames 1 --input " + dir.File("prefs.json") + data + " " + kLevels).status, 0);
    const std::string saved = FileText(dir.File("data/prefs.sqlite"));
    ASSERT_FALSE(saved.empty());

    const Result run = RunWithoutDisplay(kLevels + data);
    EXPECT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    std::string first, second, rest;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, rest, '\0');
    EXPECT_NE(first.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(first.find("hockey --headless --autoplay"), std::string::npos) << run.output;
    EXPECT_EQ(second, "demo: 1200 frames (20 s) of Level2") << run.output;
    EXPECT_EQ(rest, "");
    EXPECT_EQ(FileText(dir.File("data/prefs.sqlite")), saved) << "the player's progress is untouched";
}

TEST(NoDisplay, AScreenshotCannotBeTakenAndFails)
{
    TempFolder dir;
    const Result run = RunWithoutDisplay("--screenshot " + dir.File("shot.png") + " --data-dir " + dir.File("data"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("demo:"), std::string::npos);
}

// A replay asked for in a window plays headless where there is no display,
// and reports as it would have.
TEST(NoDisplay, AReplayPlaysHeadlessInstead)
{
    TempFolder dir;
    ASSERT_EQ(RunWithoutDisplay("--headless --frames 90 --data-dir " + dir.File("data") + " --record " + dir.File("s.jsonl") +
                                " --report " + dir.File("played.json") + " " + kLevels)
                  .status,
              0);
    const Result run = RunWithoutDisplay("--replay " + dir.File("s.jsonl") + " --report " + dir.File("replayed.json") + " " + kLevels);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("demo:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("to watch"), std::string::npos) << "no hint to run what already runs: " << run.output;
    EXPECT_EQ(FileText(dir.File("replayed.json")), FileText(dir.File("played.json")));
}

} // namespace
