#include "ui/ScreenSounds.h"

#include <algorithm>
#include "platform/audio/AudioService.h"
#include "platform/audio/SoundClip.h"

namespace {

using platform::SoundClip;
using Wave = SoundClip::Wave;

SoundClip Coin()
{
    SoundClip clip(0.5f);
    clip.Add(SoundClip::Tone{.from = 988.0f, .to = 988.0f, .length = 0.08f, .amplitude = 0.5f, .attack = 0.002f, .decay = 0.1f});
    clip.Add(SoundClip::Tone{.from = 1319.0f, .to = 1319.0f, .start = 0.07f, .length = 0.43f, .amplitude = 0.5f,
                             .attack = 0.002f, .decay = 0.15f});
    clip.Add(SoundClip::Tone{.from = 2638.0f, .to = 2638.0f, .start = 0.07f, .length = 0.3f, .amplitude = 0.12f,
                             .attack = 0.002f, .decay = 0.08f});
    return clip.Normalize(0.7f);
}

// A short wooden tock with a bright tick on top, loud enough to be heard
// over the rink.
SoundClip Click()
{
    SoundClip clip(0.07f);
    clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = 900.0f, .to = 600.0f, .length = 0.07f, .amplitude = 0.7f,
                             .attack = 0.001f, .decay = 0.02f, .release = 0.02f});
    clip.Add(SoundClip::Tone{.from = 2400.0f, .to = 1800.0f, .length = 0.03f, .amplitude = 0.4f, .attack = 0.0005f,
                             .decay = 0.006f, .release = 0.01f});
    clip.Add(SoundClip::Noise{.length = 0.01f, .amplitude = 0.3f, .seed = 19, .release = 0.005f});
    return clip.Normalize(0.9f);
}

// A light, bouncing phrase over four chords (C, G, A minor, F): a plucked
// arpeggio of eighths above a soft bass note on each bar.
SoundClip MenuTune()
{
    constexpr float beat = ScreenSounds::kMenuTuneSeconds / 16.0f;
    SoundClip clip(ScreenSounds::kMenuTuneSeconds + 0.6f);
    const float chords[4][4] = {{261.6f, 329.6f, 392.0f, 523.3f},
                                {246.9f, 293.7f, 392.0f, 493.9f},
                                {220.0f, 261.6f, 329.6f, 440.0f},
                                {220.0f, 261.6f, 349.2f, 440.0f}};
    const float bass[4] = {130.8f, 98.0f, 110.0f, 87.3f};
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 4; ++bar) {
        const float at = static_cast<float>(bar) * 4.0f * beat;
        clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = bass[bar], .to = bass[bar], .start = at,
                                 .length = 4.0f * beat, .amplitude = 0.3f, .attack = 0.01f, .decay = 0.8f,
                                 .release = 0.08f});
        for (int i = 0; i < 8; ++i) {
            const float note = chords[bar][pattern[i]];
            const bool last = bar == 3 && i == 7;
            clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = note, .to = note,
                                     .start = at + static_cast<float>(i) * beat * 0.5f,
                                     .length = last ? beat * 0.5f + 0.45f : beat * 0.5f, .amplitude = 0.22f, .attack = 0.004f,
                                     .decay = 0.12f, .release = 0.03f});
        }
    }
    return clip.Normalize(0.6f);
}

} // namespace

void ScreenSounds::AddTo(platform::AudioService& audio)
{
    audio.AddSound(kCoin, Coin);
    audio.AddSound(kClick, Click);
    audio.AddSound(kMenuTune, MenuTune);
}
