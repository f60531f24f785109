/*
 * Reads back the raw samples of synthesized clips and measures them, with no sound device
 * involved. A clip gets its rate and length first, tones and noise are then mixed into it, and
 * normalizing comes last, on the finished mix. Pitch is measured by counting sign changes and
 * loudness by looking up the sample at a given time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include "platform/audio/SoundClip.h"

namespace {

using platform::SoundClip;

// Compares neighbours inside [from, to). Zero counts as positive, so a stretch of silence adds
// nothing. The pair that straddles from is left out, so two adjoining ranges can miss one crossing
// at their seam.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f))
            ++crossings;
    return crossings;
}

TEST(SoundClip, ATonePlaysItsFrequencyAndGlidesBetweenTwo)
{
    SoundClip steady(8000, 1.0f);
    steady.Add(SoundClip::Tone{.from = 440.0f, .to = 440.0f, .length = 1.0f});
    // Each of the 440 cycles crosses zero twice, which makes 880; the margin covers the two ends.
    EXPECT_NEAR(ZeroCrossings(steady.Samples(), 0, 8000), 880, 4);

    // 200 Hz rising to 600 Hz: the second half (400 to 600) crosses zero
    // about 500 times a second, the first (200 to 400) about 300 times.
    SoundClip glide(8000, 1.0f);
    glide.Add(SoundClip::Tone{.from = 200.0f, .to = 600.0f, .length = 1.0f});
    EXPECT_NEAR(ZeroCrossings(glide.Samples(), 0, 4000), 300, 6);
    EXPECT_NEAR(ZeroCrossings(glide.Samples(), 4000, 8000), 500, 6);
}

TEST(SoundClip, TheEnvelopeRisesDecaysAndEndsInSilence)
{
    SoundClip clip(8000, 0.5f);
    clip.Add(SoundClip::Tone{.wave = SoundClip::Wave::Square, .length = 0.4f, .amplitude = 1.0f, .attack = 0.1f, .decay = 0.1f});
    const std::vector<float>& s = clip.Samples();
    // Seconds become an index at 8000 Hz: 0.05 s reads sample 400. Taking the absolute value drops
    // the sign of the square wave and leaves its envelope.
    auto level = [&](float t) { return std::abs(s[static_cast<std::size_t>(t * 8000)]); };
    EXPECT_NEAR(level(0.05f), 0.5f, 0.02f);                  // half way up the attack
    EXPECT_NEAR(level(0.1f), 1.0f, 0.02f);                   // the top
    EXPECT_NEAR(level(0.2f), std::exp(-1.0f), 0.02f);        // one decay later
    // Sample 3199 is the tone's last. Decay alone would still leave exp(-3), about 0.05, so this
    // limit demands a separate fade to zero.
    EXPECT_LT(level(0.3999f), 0.01f);                        // faded, no click at the end
    EXPECT_EQ(level(0.45f), 0.0f);                           // past the tone
}

TEST(SoundClip, SoundsPastTheEndAreCutOffAndTheLengthStays)
{
    SoundClip clip(1000, 0.1f);
    clip.Add(SoundClip::Tone{.start = 0.05f, .length = 1.0f, .amplitude = 0.5f, .attack = 0.0f});
    // Starts at 0.5 s in a clip of 0.1 s, so it lies wholly outside.
    clip.Add(SoundClip::Noise{.start = 0.5f, .length = 1.0f});
    EXPECT_EQ(clip.Samples().size(), 100u);
    // The tone starts at sample 50; this is the one before it.
    EXPECT_EQ(clip.Samples()[49], 0.0f);
    EXPECT_GT(clip.Peak(), 0.4f);
}

TEST(SoundClip, NoiseRepeatsForItsSeedAndNormalizingSetsThePeak)
{
    const auto noise = [](std::uint32_t seed) {
        SoundClip clip(8000, 0.1f);
        clip.Add(SoundClip::Noise{.length = 0.1f, .amplitude = 0.3f, .smoothing = 0.5f, .seed = seed});
        return clip;
    };
    EXPECT_EQ(noise(5).Samples(), noise(5).Samples());
    EXPECT_NE(noise(5).Samples(), noise(6).Samples());
    SoundClip loud = noise(5);
    loud.Normalize(0.9f);
    EXPECT_FLOAT_EQ(loud.Peak(), 0.9f);
    SoundClip silent(8000, 0.1f);
    // The peak is zero here, so a plain division by it would fill the clip with NaN.
    silent.Normalize(0.9f);
    EXPECT_EQ(silent.Peak(), 0.0f);
}

TEST(SoundClip, RefusesAClipWithoutRateOrLength)
{
    EXPECT_THROW(SoundClip(0, 1.0f), std::invalid_argument);
    EXPECT_THROW(SoundClip(44100, 0.0f), std::invalid_argument);
    // NaN compares false with everything, so a bare test for length <= 0 would let it through.
    EXPECT_THROW(SoundClip(44100, std::nanf("")), std::invalid_argument);
}

} // namespace
