#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>
#include "platform/audio/Mixer.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SoundClip.h"
#include "platform/services/Log.h"
#include "support/AudioLevels.h"

using platform::Mixer;

namespace {

constexpr int kRate = 8000;

Mixer::Samples Sine(float seconds, float amplitude, float hz = 440.0f)
{
    auto s = std::make_shared<std::vector<float>>(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s->size(); ++i)
        (*s)[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return s;
}

std::vector<float> Render(Mixer& mixer, float seconds)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    mixer.Render(out.data(), out.size(), 1);
    return out;
}

TEST(Mixer, AQuietSoundComesOutAsItIsBelowTheHeadroomAndEveryChannelGetsIt)
{
    Mixer mixer(kRate, 4);
    const Mixer::Samples tone = Sine(0.1f, 0.5f);
    mixer.Play(tone, 0.6f);
    // Filled with 1.0 so that the zero checked below must have been written by Render. The tone is
    // 0.1 * 8000 = 800 frames; ten more frames in two channels are the extra 20 values, and index
    // 1600 is the first one after the tone.
    std::vector<float> stereo(2 * tone->size() + 20, 1.0f);
    mixer.Render(stereo.data(), tone->size() + 10, 2);
    for (std::size_t i = 0; i < tone->size(); ++i) {
        ASSERT_NEAR(stereo[2 * i], (*tone)[i] * 0.6f * Mixer::kHeadroom, 1e-6f) << i;
        ASSERT_EQ(stereo[2 * i], stereo[2 * i + 1]) << i;
    }
    EXPECT_EQ(stereo[2 * tone->size()], 0.0f) << "silence once the sound is over";
    EXPECT_EQ(mixer.Sounding(), 0u);
}

// However many loud sounds stack up, no sample reaches the ceiling's far side,
// and the limiter holds the sum down rather than muting it.
TEST(Mixer, StackedLoudSoundsStayUnderTheCeiling)
{
    // 40 is more than the 16 sounds the mixer is made for, so that round also pushes sounds out
    // while the limiter works.
    for (const int stacked : {2, 5, 16, 40}) {
        SCOPED_TRACE(stacked);
        Mixer mixer(kRate, 16);
        for (int i = 0; i < stacked; ++i)
            mixer.Play(Sine(0.5f, 1.0f, 300.0f + 37.0f * static_cast<float>(i)), 1.0f);
        const std::vector<float> out = Render(mixer, 0.6f);
        const float peak = audio_levels::Peak(out);
        EXPECT_LE(peak, Mixer::kCeiling + 1e-6f);
        EXPECT_GT(peak, Mixer::kCeiling * 0.9f);
        EXPECT_GT(audio_levels::Rms(out, 0, static_cast<std::size_t>(0.4f * kRate)), 0.1f);
    }
}

// One sound too many pushes the oldest out, and a stop cuts all of them:
// either way they fade quickly, they do not stop dead.
TEST(Mixer, APushedOutOrStoppedSoundFadesInsteadOfStoppingDead)
{
    const struct {
        const char* how;
        int voices;
        bool stopAll;
    } cases[] = {{"pushed out", 1, false}, {"all stopped", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Mixer mixer(kRate, static_cast<std::size_t>(c.voices));
        mixer.Play(Sine(1.0f, 1.0f), 1.0f);
        if (c.stopAll)
            mixer.Play(Sine(1.0f, 0.5f, 660.0f), 1.0f);
        std::vector<float> out = Render(mixer, 0.1f);
        if (c.stopAll)
            mixer.StopAll();
        else
            mixer.Play(std::make_shared<std::vector<float>>(kRate, 0.0f), 1.0f);  // silent, but a sound
        EXPECT_EQ(mixer.Sounding(), 2u) << "still fading";
        const std::vector<float> after = Render(mixer, 0.2f);
        out.insert(out.end(), after.begin(), after.end());
        EXPECT_FALSE(audio_levels::StopDead(out, kRate)) << "stopped at sample " << *audio_levels::StopDead(out, kRate);
        const auto fade = static_cast<std::size_t>(Mixer::kStealFadeSeconds * kRate);
        EXPECT_GT(audio_levels::Rms(after, 0, fade / 3), 0.2f) << "still sounding right after";
        EXPECT_EQ(audio_levels::Peak(std::vector<float>(after.begin() + static_cast<long>(fade), after.end())), 0.0f);
        EXPECT_EQ(mixer.Sounding(), c.stopAll ? 0u : 1u);
    }
}

// The tests' backend mixes what it plays as real time passes, a frame at a time.
TEST(RecordingAudio, WithASampleRateItMixesWhatPlaysAsTimePasses)
{
    platform::Log log;
    platform::RecordingAudio audio(log, kRate);
    audio.AddSound("tone", [] {
        platform::SoundClip clip(kRate, 0.25f);
        clip.Add(platform::SoundClip::Tone{.length = 0.25f, .amplitude = 0.5f, .release = 0.05f});
        return clip;
    });
    ASSERT_NE(audio.SamplesOf("tone"), nullptr);
    for (int frame = 0; frame < 30; ++frame)
        audio.Advance(1.0 / 60.0);
    audio.Play("tone", 1.0f);
    for (int frame = 0; frame < 30; ++frame)
        audio.Advance(1.0 / 60.0);
    // 8000 / 60 is 133.33 samples a frame, so the fraction has to carry over between calls: 60
    // frames cut to 133 each would give 7980 instead of 8000.
    ASSERT_EQ(audio.Mixed().size(), static_cast<std::size_t>(kRate));
    const std::size_t half = kRate / 2;
    // Play came after 30 frames, which is 0.5 s or 4000 samples, so the first half must be silent.
    EXPECT_EQ(audio_levels::Peak(std::vector<float>(audio.Mixed().begin(), audio.Mixed().begin() + half)), 0.0f);
    EXPECT_NEAR(audio_levels::Peak(audio.Mixed()), 0.5f * Mixer::kHeadroom, 0.01f);
    EXPECT_FALSE(audio_levels::StopDead(audio.Mixed(), kRate));

    platform::RecordingAudio plain(log);
    plain.AddSound("tone", [] { return platform::SoundClip(kRate, 0.1f); });
    plain.Play("tone", 1.0f);
    plain.Advance(1.0);
    EXPECT_TRUE(plain.Mixed().empty()) << "without a rate it only writes the plays down";
    EXPECT_EQ(plain.Plays().size(), 1u);
}

} // namespace
