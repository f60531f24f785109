#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// A mono sound as float samples in [-1, 1], built in code from tones and
// noise bursts, so that the game ships no sound files.
class SoundClip {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // A tone gliding from one frequency to another, shaped by a linear attack
    // and an exponential decay (decay 0: it holds its level to the end).
    struct Tone {
        Wave wave = Wave::Sine;
        float from = 440.0f;  // Hz at the start
        float to = 440.0f;    // Hz at the end
        float start = 0.0f;   // seconds into the clip
        float length = 0.1f;  // seconds
        float amplitude = 0.5f;
        float attack = 0.005f;  // seconds
        float decay = 0.0f;     // seconds for the level to fall to 1/e
        float vibrato = 0.0f;   // Hz of the frequency's wobble
        float vibratoDepth = 0.0f;  // its depth as a fraction of the frequency
        float release = 0.004f;  // seconds of fading out at its end
    };

    // White noise through a one-pole low pass (smoothing 0: none, towards 1:
    // duller), with the same envelope as a tone.
    struct Noise {
        float start = 0.0f;
        float length = 0.05f;
        float amplitude = 0.5f;
        float attack = 0.001f;
        float decay = 0.0f;
        float smoothing = 0.0f;
        std::uint32_t seed = 1;
        float release = 0.004f;
    };

    // The rate sounds are made at, which every backend mixes at or resamples from.
    static constexpr int kRate = 44100;

    // A silent clip; throws std::invalid_argument for a rate or length of 0 or less.
    explicit SoundClip(float seconds) : SoundClip(kRate, seconds) {}
    SoundClip(int sampleRate, float seconds);

    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // The largest absolute sample.
    float Peak() const;

    // Mixed over what is there; the part past the clip's end is cut off.
    SoundClip& Add(const Tone& tone);
    SoundClip& Add(const Noise& noise);
    // Scales the clip so that its peak is peak (a silent clip stays silent).
    SoundClip& Normalize(float peak);

private:
    // The envelope's level t seconds into a sound of this length, fading
    // out over its last release seconds so that nothing clicks or stops dead.
    static float Envelope(float t, float length, float attack, float decay, float release);

    int sampleRate_;
    std::vector<float> samples_;
};

} // namespace platform
