#pragma once
#include <string>

struct CommandLine;

// Runs the game without a window on the virtual clock, as fast as the machine
// allows; returns the exit status (2 for a broken scene, script or flag).
int RunHeadless(const CommandLine& line, const std::string& executable);

// Seconds of play in the demo shown when no window can be opened.
inline constexpr double kDemoSeconds = 20.0;

// Plays the start of the player's current level headless against a scratch
// copy of their data (their progress is untouched) and prints one line
// about it; returns the exit status.
int RunHeadlessDemo(const CommandLine& line, const std::string& executable);
