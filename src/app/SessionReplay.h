#pragma once
#include <cstddef>
#include <vector>
#include "app/SessionFile.h"

namespace platform {
class Engine;
}

// Plays a recording's frames again: each frame on its recorded real length
// (or the virtual clock where it had one), with the screen it had and the
// pointer events routed in it, so the game does what it did.
class SessionReplay {
public:
    SessionReplay(platform::Engine& engine, std::vector<SessionFile::Frame> frames)
        : engine_(engine), frames_(std::move(frames))
    {
    }

    bool HasFrames() const { return !frames_.empty(); }
    bool Playing() const { return next_ < frames_.size(); }
    // The real length of the next recorded frame; negative on the virtual clock.
    double NextSeconds() const;
    // Plays the next recorded frame.
    void Frame();

private:
    platform::Engine& engine_;
    std::vector<SessionFile::Frame> frames_;
    std::size_t next_ = 0;
};
