#pragma once
#include <string>

struct CommandLine;

// Runs the game without a window on the virtual clock, as fast as the machine
// allows; returns the exit status (2 for a broken scene, script or flag).
int RunHeadless(const CommandLine& line, const std::string& executable);
