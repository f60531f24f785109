#pragma once
#include <string>

struct CommandLine;

// Plays the game in a window (SDL2 and OpenGL) on real time; --screenshot
// renders a number of frames and saves the last one. Without a display it
// says so, says how to play headless and plays a short headless demo
// instead. Returns the exit status.
int RunWindow(const CommandLine& line, const std::string& executable);
