#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// The game's own mix of its sounds into one master signal: every sound
// sounds over the others at its volume, the master keeps headroom, and a
// limiter holds the sum under its ceiling however many sounds stack up, so
// the output never clips. A sound pushed out by one too many fades out
// instead of stopping dead.
class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    // The master's gain before the limiter.
    static constexpr float kHeadroom = 0.7f;
    // No output sample goes beyond it.
    static constexpr float kCeiling = 0.9f;
    // How long a pushed-out sound fades, and how fast the limiter lets go.
    static constexpr float kStealFadeSeconds = 0.03f;
    static constexpr float kLimiterReleaseSeconds = 0.15f;

    Mixer(int sampleRate, std::size_t voices);

    int SampleRate() const { return rate_; }
    // Sounds still sounding, fading ones too.
    std::size_t Sounding() const { return voices_.size(); }

    // Starts mono samples at the mixer's rate, volume 0 to 1.
    void Play(Samples samples, float volume);
    // Every sound fades out as a pushed-out one does.
    void StopAll();
    // Writes the next frames into out, the same signal on each of the
    // interleaved channels.
    void Render(float* out, std::size_t frames, int channels);

private:
    struct Voice {
        Samples samples;
        std::size_t position = 0;
        float volume = 1.0f;
        std::size_t fadeLeft = 0;  // while pushed out: samples until silent
        bool fading = false;
    };

    float NextVoiceSum();
    void FadeOut(Voice& voice) const;

    int rate_;
    std::size_t maxVoices_;
    std::size_t stealFade_;
    float release_;
    float envelope_ = 0.0f;
    std::vector<Voice> voices_;
};

} // namespace platform
