#include "game/MatchSounds.h"

#include <algorithm>
#include <cstdint>
#include "platform/audio/AudioService.h"
#include "platform/audio/SoundClip.h"

namespace {

using platform::SoundClip;
using Wave = SoundClip::Wave;

// Held, then let go over a good part of a second, as a horn's air runs out.
SoundClip GoalHorn()
{
    SoundClip clip(1.6f);
    const float notes[][2] = {{175.0f, 0.25f}, {233.0f, 0.35f}, {294.0f, 0.3f}};
    for (const auto& n : notes)
        clip.Add(SoundClip::Tone{.wave = Wave::Saw, .from = n[0], .to = n[0], .length = 1.6f, .amplitude = n[1],
                                 .attack = 0.04f, .decay = 2.0f, .vibrato = 5.0f, .vibratoDepth = 0.004f,
                                 .release = 0.6f});
    return clip.Normalize(0.8f);
}

// A crowd on its feet: a dull roar swelling and dying away, with voices
// singing "ah" at loosely matched pitches above it.
SoundClip Cheer()
{
    constexpr float length = 2.6f;
    SoundClip clip(length);
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.9f, .attack = 0.25f, .decay = 1.4f, .smoothing = 0.8f,
                              .seed = 23, .release = 1.0f});
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.25f, .attack = 0.3f, .decay = 1.0f, .smoothing = 0.4f,
                              .seed = 29, .release = 1.0f});
    const float voices[][2] = {{392.0f, 6.1f}, {466.0f, 5.3f}, {523.0f, 6.7f}, {587.0f, 4.9f}, {698.0f, 5.8f}};
    for (const auto& v : voices)
        clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = v[0], .to = v[0] * 1.06f, .start = 0.05f,
                                 .length = length - 0.05f, .amplitude = 0.06f, .attack = 0.3f, .decay = 1.2f,
                                 .vibrato = v[1], .vibratoDepth = 0.02f, .release = 1.0f});
    return clip.Normalize(0.7f);
}

// A pea whistle: a high tone trilled by the pea, with some breath.
void AddBlast(SoundClip& clip, float start, float length)
{
    const float release = std::min(0.06f, length * 0.4f);
    clip.Add(SoundClip::Tone{.from = 2900.0f, .to = 2850.0f, .start = start, .length = length, .amplitude = 0.8f,
                             .attack = 0.01f, .vibrato = 28.0f, .vibratoDepth = 0.04f, .release = release});
    clip.Add(SoundClip::Noise{.start = start, .length = length, .amplitude = 0.06f, .attack = 0.01f, .smoothing = 0.5f,
                              .seed = 17, .release = release});
}

SoundClip WhistleStart()
{
    SoundClip clip(0.45f);
    AddBlast(clip, 0.0f, 0.45f);
    return clip.Normalize(0.7f);
}

// Two short blasts and a long one.
SoundClip WhistleEnd()
{
    SoundClip clip(1.3f);
    AddBlast(clip, 0.0f, 0.18f);
    AddBlast(clip, 0.28f, 0.18f);
    AddBlast(clip, 0.56f, 0.74f);
    return clip.Normalize(0.7f);
}

// Many voices talking at once: a dull rumble, a hum of voices drifting
// about a pitch, faded in and out over most of a second so that two takes
// laid over each other's ends sound as one.
SoundClip CrowdBed(std::uint32_t seed, float pitch)
{
    constexpr float length = MatchSounds::kCrowdBedSeconds;
    SoundClip clip(length);
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.8f, .attack = 0.8f, .smoothing = 0.9f, .seed = seed,
                              .release = 0.8f});
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.2f, .attack = 0.8f, .smoothing = 0.55f, .seed = seed + 1,
                              .release = 0.8f});
    const float voices[][2] = {{1.0f, 3.1f}, {1.26f, 2.3f}, {1.5f, 3.7f}, {0.75f, 2.9f}};
    for (const auto& v : voices)
        clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = pitch * v[0], .to = pitch * v[0] * 0.97f,
                                 .length = length, .amplitude = 0.025f, .attack = 0.8f, .vibrato = v[1],
                                 .vibratoDepth = 0.05f, .release = 0.8f});
    return clip.Normalize(0.5f);
}

// A crowd drawing its breath at a near miss: voices gliding up, held, and
// falling away, over a swell of rumble.
SoundClip Ooh()
{
    constexpr float length = 1.3f;
    SoundClip clip(length);
    const float voices[][2] = {{196.0f, 5.1f}, {247.0f, 4.4f}, {294.0f, 5.9f}, {330.0f, 4.8f}};
    for (const auto& v : voices) {
        clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = v[0] * 0.85f, .to = v[0], .length = 0.35f,
                                 .amplitude = 0.12f, .attack = 0.15f, .vibrato = v[1], .vibratoDepth = 0.02f,
                                 .release = 0.02f});
        clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = v[0], .to = v[0] * 0.8f, .start = 0.34f,
                                 .length = length - 0.34f, .amplitude = 0.12f, .attack = 0.02f, .decay = 0.5f,
                                 .vibrato = v[1], .vibratoDepth = 0.02f, .release = 0.4f});
    }
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.5f, .attack = 0.3f, .decay = 0.5f, .smoothing = 0.85f,
                              .seed = 41, .release = 0.5f});
    return clip.Normalize(0.6f);
}

// The home crowd let down by the bot's goal: a short, low "aww" falling
// away, well under the cheer, and no horn.
SoundClip Groan()
{
    constexpr float length = 1.4f;
    SoundClip clip(length);
    const float voices[] = {165.0f, 185.0f, 220.0f};
    for (const float v : voices)
        clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = v, .to = v * 0.7f, .length = length,
                                 .amplitude = 0.12f, .attack = 0.08f, .decay = 0.6f, .vibrato = 4.0f,
                                 .vibratoDepth = 0.02f, .release = 0.5f});
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.4f, .attack = 0.1f, .decay = 0.5f, .smoothing = 0.88f,
                              .seed = 43, .release = 0.5f});
    return clip.Normalize(0.5f);
}

} // namespace

void MatchSounds::AddTo(platform::AudioService& audio)
{
    audio.AddSound(kGoalHorn, GoalHorn);
    audio.AddSound(kCheer, Cheer);
    audio.AddSound(kWhistleStart, WhistleStart);
    audio.AddSound(kWhistleEnd, WhistleEnd);
    audio.AddSound(kCrowdBed[0], [] { return CrowdBed(47, 220.0f); });
    audio.AddSound(kCrowdBed[1], [] { return CrowdBed(53, 233.0f); });
    audio.AddSound(kOoh, Ooh);
    audio.AddSound(kGroan, Groan);
}
