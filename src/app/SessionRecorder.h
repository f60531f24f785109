#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "app/SessionFile.h"
#include "platform/input/Input.h"

namespace platform {
class Engine;
}

// Writes the session as it is played (docs/headless.md): the header when the
// first scene is about to load, with the store as it is then, and a line per
// frame at the frame's end, each flushed at once, so that a crash or a killed
// process leaves a readable file up to its last frame. A bound on the file's
// size ends the recording there, so the kept last session never fills a disk.
class SessionRecorder {
public:
    struct Start {
        std::uint32_t seed = 1;
        std::string scene;  // empty: the loader scene
        bool debug = false;
    };

    // Throws std::runtime_error naming the file when it cannot be written. By
    // default it stops at the most a replay reads.
    SessionRecorder(platform::Engine& engine, std::string file, const Start& start,
                    std::uint64_t maxBytes = SessionFile::kMaxBytes);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The window's SAVE CLIP makes its clip from this file.
    const std::string& File() const { return file_; }

private:
    void Input_OnRouted(const platform::PointerEvent& event);
    void Engine_OnFrameEnd();
    void Write(const std::string& line);

    platform::Engine& engine_;
    std::string file_;
    std::FILE* out_ = nullptr;
    std::vector<platform::PointerEvent> routed_;
    int width_ = 0;
    int height_ = 0;
    platform::SafeAreaInsets safeArea_;
    std::uint64_t written_ = 0;
    std::uint64_t maxBytes_;
};
