#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "platform/input/SafeAreaInsets.h"

// What the command line asked for. Parse() throws std::invalid_argument with
// a message naming the flag when something does not read.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string scene;              // empty: the loader scene
    std::uint32_t seed = 1;
    std::string dataDir;            // empty: the user's data folder
    std::string assetsDir;          // empty: the game's own
    std::string inputFile;
    bool autoplay = false;          // headless: the built-in player presses the joystick
    int width = 540;
    int height = 960;
    bool sizeGiven = false;         // --size was given (a clip's picture is scaled to it)
    platform::SafeAreaInsets safeArea;  // pixels of notch and home bar from each edge
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string reportFile;
    std::string recordFile;         // the session as it is played (see docs/headless.md)
    std::string traceFile;          // every rigid body's place and velocity, a line per frame
    std::string replayFile;         // a recorded session played again, from a fresh data folder
    std::string clipFile;           // with --replay: the session's last goal by the player as a video
    std::string screenshotFile;     // window: write the last of --frames frames (default 60) here, then quit
    bool stats = false;             // window: print frame time figures on closing
    bool watch = false;             // reload the scene when its files change (a level designer's edits)
    bool debug = false;             // the objects tagged "Debug" (level selector); window: debug lines
    bool arcadeOnly = false;        // balance run: the autopilot never enters a tournament
    std::optional<int> simulate;    // balance run: matches per level
    std::optional<int> levelFrom;   // balance run: first and last level number (default: every level scene)
    std::optional<int> levelTo;
    std::optional<int> jobs;        // balance run: processes (default: one per core)
    std::string outDir;             // balance run: where the table and the plot go (default: balance)
    std::optional<int> worker;      // balance run: this process is job K of --jobs, started by the run itself
    std::optional<int> shard;       // balance run: play slice I (1 to K) of K disjoint slices of the run
    std::optional<int> shards;
    std::vector<std::string> mergeDirs;  // the folders of a run's slices, to make into the whole run's table

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
