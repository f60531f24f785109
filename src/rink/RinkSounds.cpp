#include "rink/RinkSounds.h"

#include <algorithm>
#include "platform/audio/AudioService.h"
#include "platform/audio/SoundClip.h"

namespace {

using platform::SoundClip;
using Wave = SoundClip::Wave;

SoundClip StickHit()
{
    SoundClip clip(0.12f);
    clip.Add(SoundClip::Noise{.length = 0.05f, .amplitude = 0.9f, .attack = 0.0005f, .decay = 0.012f, .smoothing = 0.3f, .seed = 7});
    clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = 220.0f, .to = 90.0f, .length = 0.08f, .amplitude = 0.6f,
                             .attack = 0.001f, .decay = 0.02f});
    return clip.Normalize(0.9f);
}

SoundClip Board()
{
    SoundClip clip(0.25f);
    clip.Add(SoundClip::Noise{.length = 0.2f, .amplitude = 0.8f, .attack = 0.001f, .decay = 0.04f, .smoothing = 0.85f, .seed = 11});
    clip.Add(SoundClip::Tone{.from = 110.0f, .to = 70.0f, .length = 0.2f, .amplitude = 0.7f, .attack = 0.002f, .decay = 0.05f});
    return clip.Normalize(0.9f);
}

// Inharmonic partials ring like a metal tube.
SoundClip Post()
{
    SoundClip clip(0.7f);
    const float partials[][3] = {{1480.0f, 0.5f, 0.25f}, {2383.0f, 0.3f, 0.15f}, {3922.0f, 0.2f, 0.08f}};
    for (const auto& p : partials)
        clip.Add(SoundClip::Tone{.from = p[0], .to = p[0], .length = 0.7f, .amplitude = p[1], .attack = 0.001f, .decay = p[2]});
    clip.Add(SoundClip::Noise{.length = 0.01f, .amplitude = 0.3f, .decay = 0.003f, .seed = 13});
    return clip.Normalize(0.8f);
}

// A blade biting into the ice and gliding off: a bright hiss that swells
// and fades, with a little scrape low under it.
SoundClip Skate()
{
    SoundClip clip(0.3f);
    clip.Add(SoundClip::Noise{.length = 0.3f, .amplitude = 0.7f, .attack = 0.06f, .decay = 0.08f, .smoothing = 0.1f,
                              .seed = 31, .release = 0.12f});
    clip.Add(SoundClip::Noise{.length = 0.25f, .amplitude = 0.3f, .attack = 0.02f, .decay = 0.06f, .smoothing = 0.7f,
                              .seed = 37, .release = 0.1f});
    return clip.Normalize(0.6f);
}

} // namespace

void RinkSounds::AddTo(platform::AudioService& audio)
{
    audio.AddSound(kStickHit, StickHit);
    audio.AddSound(kBoard, Board);
    audio.AddSound(kPost, Post);
    audio.AddSound(kSkate, Skate);
}
