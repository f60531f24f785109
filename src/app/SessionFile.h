#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "app/InputScript.h"
#include "platform/input/Input.h"

// A recorded session: a header that is an input script (the store's contents
// at the start as its prefs) with what the recording adds, then one line per
// frame: the frame's real length and the pointer events routed in it. An
// input script alone is a session file without frames. Read() throws
// std::runtime_error with one line naming the file and the line.
struct SessionFile {
    struct Screen {
        int width = 0;
        int height = 0;
    };
    struct Frame {
        std::optional<double> seconds;  // none: the virtual clock of a headless run
        std::optional<Screen> screen;   // set before this frame, when it changed
        std::optional<platform::SafeAreaInsets> safeArea;  // the same
        std::vector<platform::PointerEvent> pointer;
    };

    std::optional<std::uint32_t> seed;
    std::optional<std::string> scene;
    std::optional<Screen> screen;
    std::optional<platform::SafeAreaInsets> safeArea;
    bool debug = false;
    InputScript script;
    std::vector<Frame> frames;
    // The last line was cut short (a killed process mid-write) and is left out.
    bool truncated = false;

    static constexpr int kVersion = 1;
    // Hours of play; a recording stops growing here, and a replay reads no more.
    static constexpr std::uint64_t kMaxBytes = 256u << 20;

    static SessionFile Read(const std::string& file);
    static SessionFile Parse(const std::string& text, const std::string& file);
};
