#pragma once
#include <cstdio>
#include <string>

namespace platform {
class Engine;
}

// Writes where every rigid body of the active scene is and how fast it moves,
// one JSON line per frame at the frame's end (docs/headless.md), for tests and
// level designers following a match body by body. It only reads the bodies,
// so a traced run plays exactly as an untraced one.
class BodyTrace {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    BodyTrace(platform::Engine& engine, std::string file);
    ~BodyTrace();
    BodyTrace(const BodyTrace&) = delete;
    BodyTrace& operator=(const BodyTrace&) = delete;

private:
    void Engine_OnFrameEnd();

    platform::Engine& engine_;
    std::string file_;
    std::FILE* out_ = nullptr;
    std::string line_;
};
