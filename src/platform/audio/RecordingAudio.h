#pragma once
#include <string>
#include <vector>
#include "platform/audio/AudioService.h"

namespace platform {

// Plays nothing and writes down every play, in order, with its volume: the
// tests' ear.
class RecordingAudio : public AudioService {
public:
    struct Played {
        std::string name;
        float volume = 0.0f;
    };

    using AudioService::AudioService;

    const std::vector<Played>& Plays() const { return plays_; }
    void Clear() { plays_.clear(); }

protected:
    void Keep(const std::string&, const MakeClip&) override {}
    void Start(const std::string& name, float volume) override { plays_.push_back({name, volume}); }

private:
    std::vector<Played> plays_;
};

} // namespace platform
