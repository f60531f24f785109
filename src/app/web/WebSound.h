#pragma once

namespace platform {
class Engine;
}

// The game's sound in a browser page: a page may sound only once it has been
// touched, so the audio device is opened at the first touch (the page calls
// Start() from its touch handler) and the game's sounds are added to it then.
// While the page is hidden its audio is suspended, so nothing sounds in the
// background. Module.hockeySound counts the buffers the page's audio took and
// those that were not silence, for the page's test.
class WebSound {
public:
    explicit WebSound(platform::Engine& engine) : engine_(engine) {}

    // Opens the device once; later calls do nothing.
    void Start();

private:
    platform::Engine& engine_;
    bool started_ = false;
};
