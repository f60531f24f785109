#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

Mixer::Mixer(int sampleRate, std::size_t voices)
    : rate_(sampleRate),
      maxVoices_(std::max<std::size_t>(voices, 1)),
      stealFade_(static_cast<std::size_t>(std::lround(kStealFadeSeconds * static_cast<float>(sampleRate)))),
      release_(std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(sampleRate))))
{
}

void Mixer::Play(Samples samples, float volume)
{
    if (!samples || samples->empty() || !(volume > 0.0f))
        return;
    const auto playing = static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.fading; }));
    if (playing >= maxVoices_) {
        // The oldest one gives way, softly.
        FadeOut(*std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.fading; }));
    }
    voices_.push_back({std::move(samples), 0, std::min(volume, 1.0f)});
}

void Mixer::StopAll()
{
    for (Voice& v : voices_)
        if (!v.fading)
            FadeOut(v);
}

void Mixer::FadeOut(Voice& voice) const
{
    voice.fading = true;
    voice.fadeLeft = stealFade_;
}

float Mixer::NextVoiceSum()
{
    float sum = 0.0f;
    for (Voice& v : voices_) {
        if (v.position >= v.samples->size())
            continue;
        float gain = v.volume;
        if (v.fading) {
            // Tested before the division, so a stealFade_ that rounded to 0 never divides.
            if (v.fadeLeft == 0) {
                v.position = v.samples->size();
                continue;
            }
            gain *= static_cast<float>(v.fadeLeft) / static_cast<float>(stealFade_);
            --v.fadeLeft;
        }
        sum += (*v.samples)[v.position++] * gain;
    }
    return sum;
}

void Mixer::Render(float* out, std::size_t frames, int channels)
{
    for (std::size_t i = 0; i < frames; ++i) {
        const float x = NextVoiceSum() * kHeadroom;
        // Instant attack, slow release: a peak is held down on its own sample.
        envelope_ = std::max(std::abs(x), envelope_ * release_);
        // The envelope is at least |x|, so |y| cannot pass the ceiling: x = 1.8 gives 1.8 * 0.9 /
        // 1.8 = 0.9.
        const float y = envelope_ > kCeiling ? x * kCeiling / envelope_ : x;
        for (int c = 0; c < channels; ++c)
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = y;
    }
    // Erasing keeps the order of the rest, which Play relies on to find the oldest voice first.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.samples->size(); });
}

} // namespace platform
