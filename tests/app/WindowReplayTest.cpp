#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include "app/SessionFile.h"
#include "app/TempFolder.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadJson(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

// A person at the window of a virtual display: real X pointer presses, drags
// and releases (xdotool) on the game's window, while the game runs on the
// real clock. Always on a display of its own, so it never takes a desktop's mouse.
const char* kDriver = R"(#!/bin/sh
"$1" --scene ClassicLevel --data-dir "$2/data" --record "$2/session.jsonl" --report "$2/window.json" --seconds 66 &
game=$!
w=""
for i in $(seq 100); do
  w=$(xdotool search --name '^Hockey$' 2>/dev/null | head -1)
  [ -n "$w" ] && break
  sleep 0.1
done
[ -n "$w" ] || { echo "the game's window never showed"; kill $game; exit 3; }
sleep 1
xdotool mousemove --window "$w" 270 600 mousedown 1 sleep 0.15 mouseup 1
for i in $(seq 12); do
  xdotool sleep 1.5 mousemove --window "$w" 270 600 mousedown 1 sleep 0.1 mousemove --window "$w" 250 700 \
    sleep 0.1 mousemove --window "$w" 240 780 sleep 0.5 mouseup 1
  xdotool sleep 1 mousemove --window "$w" 300 500 mousedown 1 sleep 0.1 mousemove --window "$w" 290 650 sleep 0.6 mouseup 1
done
wait $game
)";

// A match played in a window by a real pointer, to its result panel, on
// uneven real frame times: its headless replay reports the same events, in
// the same order, with the same values, and ends with the same progress.
TEST(WindowReplay, AWindowMatchReplaysHeadlessToTheSameEvents)
{
    ASSERT_EQ(RunCommand("command -v xdotool").status, 0) << "xdotool is missing: ./scripts/deps.sh installs it";
    TempFolder dir;
    const std::string driver = dir.File("drive.sh");
    std::ofstream(driver) << kDriver;
    const CommandResult window = RunCommand("xvfb-run -a -s \"-screen 0 540x960x24\" sh " + driver + " " + HOCKEY_EXE +
                                            " " + dir.Path().string());
    ASSERT_EQ(window.status, 0) << window.output;

    const SessionFile session = SessionFile::Read(dir.File("session.jsonl"));
    ASSERT_FALSE(session.truncated);
    double shortest = 1.0, longest = 0.0;
    std::size_t pressed = 0;
    for (const SessionFile::Frame& frame : session.frames) {
        ASSERT_TRUE(frame.seconds) << "a window frame has its real length";
        shortest = std::min(shortest, *frame.seconds);
        longest = std::max(longest, *frame.seconds);
        pressed += static_cast<std::size_t>(std::count_if(frame.pointer.begin(), frame.pointer.end(), [](const auto& e) {
            return e.type == platform::PointerEvent::Type::Down;
        }));
    }
    EXPECT_GT(longest - shortest, 0.002) << "the frame times are even: " << shortest << " to " << longest;
    EXPECT_GE(pressed, 20u) << "the pointer's presses did not reach the game";

    const CommandResult replay = RunCommand(std::string(HOCKEY_EXE) + " --headless --replay " + dir.File("session.jsonl") +
                                            " --report " + dir.File("replay.json"));
    ASSERT_EQ(replay.status, 0) << replay.output;
    const nlohmann::json played = ReadJson(dir.File("window.json"));
    const nlohmann::json replayed = ReadJson(dir.File("replay.json"));
    std::vector<std::string> panels;
    for (const auto& e : played["events"])
        if (e["type"] == "panel_opened")
            panels.push_back(e["name"]);
    ASSERT_TRUE(std::find(panels.begin(), panels.end(), "ClassicWin") != panels.end() ||
                std::find(panels.begin(), panels.end(), "ClassicLose") != panels.end())
        << "the match did not reach its result panel: " << played["events"].dump();
    ASSERT_EQ(played["events"].size(), replayed["events"].size());
    for (std::size_t i = 0; i < played["events"].size(); ++i)
        ASSERT_EQ(played["events"][i], replayed["events"][i]) << "event " << i;
    EXPECT_EQ(played["frames"], replayed["frames"]);
    EXPECT_EQ(played["analytics"], replayed["analytics"]);
    EXPECT_EQ(played["prefs"], replayed["prefs"]);
    EXPECT_EQ(played["screen"], replayed["screen"]);
}

// Each launch of the window keeps its session in the data folder, and the
// one before it beside it; the kept one replays.
TEST(WindowReplay, TheLastSessionIsKeptInTheDataFolder)
{
    TempFolder dir;
    const std::string prefix = std::string("xvfb-run -a -s \"-screen 0 540x960x24\" ") + HOCKEY_EXE + " --scene ClassicLevel --data-dir " +
                               dir.File("data");
    ASSERT_EQ(RunCommand(prefix + " --frames 20").status, 0);
    ASSERT_EQ(RunCommand(prefix + " --frames 30").status, 0);
    EXPECT_EQ(SessionFile::Read(dir.File("data/previous-session.jsonl")).frames.size(), 20u);
    const SessionFile last = SessionFile::Read(dir.File("data/last-session.jsonl"));
    EXPECT_EQ(last.frames.size(), 30u);
    EXPECT_EQ(last.scene, "ClassicLevel");
    const CommandResult replay = RunCommand(std::string(HOCKEY_EXE) + " --headless --replay " + dir.File("data/last-session.jsonl") +
                                            " --report " + dir.File("r.json"));
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(ReadJson(dir.File("r.json"))["frames"], 30);
}

} // namespace
