#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/audio/AudioService.h"
#include "platform/audio/Mixer.h"

namespace platform {

// Plays nothing and writes down every play, in order, with its volume: the
// tests' ear. Made with a sample rate, it also makes the sounds and mixes
// them as a sound card would hear them, frame by frame of real time.
class RecordingAudio : public AudioService {
public:
    struct Played {
        std::string name;
        float volume = 0.0f;
    };

    explicit RecordingAudio(Log& log, int mixRate = 0);

    const std::vector<Played>& Plays() const { return plays_; }
    void Clear() { plays_.clear(); }

    // With a sample rate: the master mix so far, and the samples of a sound
    // (null when unknown or not mixing).
    const std::vector<float>& Mixed() const { return mixed_; }
    const std::vector<float>* SamplesOf(const std::string& name) const;

    void Advance(double seconds) override;
    void StopAll() override
    {
        if (mixer_)
            mixer_->StopAll();
    }

protected:
    void Keep(const std::string& name, const MakeClip& make) override;
    void Start(const std::string& name, float volume) override;

private:
    std::vector<Played> plays_;
    std::optional<Mixer> mixer_;
    std::map<std::string, Mixer::Samples> kept_;
    std::vector<float> mixed_;
    double due_ = 0.0;  // seconds of real time not mixed yet
};

} // namespace platform
