#pragma once
#include "platform/audio/AudioService.h"

namespace platform {

// Plays nothing and needs no device: headless runs, tests, and a window on a
// machine without sound.
class SilentAudio : public AudioService {
public:
    using AudioService::AudioService;

protected:
    void Keep(const std::string&, const MakeClip&) override {}
    void Start(const std::string&, float) override {}
};

} // namespace platform
