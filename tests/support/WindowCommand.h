#pragma once
#include <cstdlib>
#include <string>

// The executable in a real window: on the display there is, else on a
// virtual one that xvfb-run starts for this run alone.
inline std::string WindowCommand(const std::string& args)
{
    const char* display = std::getenv("DISPLAY");
    const std::string prefix = display && *display ? "" : "xvfb-run -a -s \"-screen 0 540x960x24\" ";
    return prefix + HOCKEY_EXE + " " + args;
}
