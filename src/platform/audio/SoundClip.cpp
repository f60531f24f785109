/*
 * Synthesizes sounds into a buffer whose length is fixed at construction. Each Add computes its
 * layer sample by sample, as wave or noise times envelope times amplitude, and sums it onto what
 * is there. Sums are not clamped, so overlapping layers can pass 1 until Normalize scales the
 * finished clip.
 */
#include "platform/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// The phase counts whole cycles, not radians, and only its fraction matters. The triangle starts
// at its top: 1 at 0, -1 at 0.5.
float WaveAt(SoundClip::Wave wave, double phase)
{
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case SoundClip::Wave::Triangle: return static_cast<float>(4.0 * std::abs(cycle - 0.5) - 1.0);
    case SoundClip::Wave::Square: return cycle < 0.5 ? 1.0f : -1.0f;
    case SoundClip::Wave::Saw: return static_cast<float>(2.0 * cycle - 1.0);
    case SoundClip::Wave::Sine: break;
    }
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
}

} // namespace

SoundClip::SoundClip(int sampleRate, float seconds) : sampleRate_(sampleRate)
{
    // Written as a negation so that a NaN length is refused too.
    if (sampleRate <= 0 || !(seconds > 0.0f))
        throw std::invalid_argument("a sound needs a sample rate and a length above 0, got " +
                                    std::to_string(sampleRate) + " Hz and " + std::to_string(seconds) + " s");
    // Rounding up gives even the shortest accepted length one sample.
    samples_.assign(static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(sampleRate))), 0.0f);
}

float SoundClip::Peak() const
{
    float peak = 0.0f;
    for (const float s : samples_)
        peak = std::max(peak, std::abs(s));
    return peak;
}

float SoundClip::Envelope(float t, float length, float attack, float decay, float release)
{
    if (t < 0.0f || t >= length)
        return 0.0f;
    float level = attack > 0.0f && t < attack ? t / attack : 1.0f;
    if (decay > 0.0f)
        level *= std::exp(-std::max(0.0f, t - attack) / decay);
    // Always above 0 at this point, so a release of 0 never reaches the division.
    const float left = length - t;
    return left < release ? level * left / release : level;
}

SoundClip& SoundClip::Add(const Tone& tone)
{
    const float rate = static_cast<float>(sampleRate_);
    // A negative start is moved to 0, which shifts the tone rather than cutting its beginning.
    const auto first = static_cast<std::size_t>(std::max(0.0f, tone.start * rate));
    const auto count = static_cast<std::size_t>(std::max(0.0f, tone.length * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float glide = tone.length > 0.0f ? t / tone.length : 0.0f;
        float frequency = tone.from + (tone.to - tone.from) * glide;
        if (tone.vibrato > 0.0f)
            frequency *= 1.0f + tone.vibratoDepth * static_cast<float>(std::sin(2.0 * std::numbers::pi * tone.vibrato * t));
        samples_[first + i] += tone.amplitude * Envelope(t, tone.length, tone.attack, tone.decay, tone.release) * WaveAt(tone.wave, phase);
        // Summed step by step instead of taken as frequency times t, so the wave stays continuous
        // while glide and vibrato change the frequency.
        phase += frequency / rate;
    }
    return *this;
}

SoundClip& SoundClip::Add(const Noise& noise)
{
    const float rate = static_cast<float>(sampleRate_);
    const auto first = static_cast<std::size_t>(std::max(0.0f, noise.start * rate));
    const auto count = static_cast<std::size_t>(std::max(0.0f, noise.length * rate));
    // Its own generator: building sounds never moves the game's random draws.
    std::uint32_t state = noise.seed ? noise.seed : 1u;
    float smoothed = 0.0f;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        // These shifts turn only zero into zero, so the nonzero starting state never gets stuck,
        // and equal seeds repeat the same noise.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit range onto -1 to 1.
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        smoothed = noise.smoothing * smoothed + (1.0f - noise.smoothing) * white;
        const float t = static_cast<float>(i) / rate;
        samples_[first + i] += noise.amplitude * Envelope(t, noise.length, noise.attack, noise.decay, noise.release) * smoothed;
    }
    return *this;
}

SoundClip& SoundClip::Normalize(float peak)
{
    // Measured once before scaling, so each sample gets the same factor: a peak of 0.25 brought to
    // 0.5 doubles them.
    const float current = Peak();
    if (current > 0.0f)
        for (float& s : samples_)
            s *= peak / current;
    return *this;
}

} // namespace platform
