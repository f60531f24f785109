#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundClip.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"

namespace {

platform::SoundClip Beep()
{
    platform::SoundClip clip(22050, 0.05f);
    clip.Add(platform::SoundClip::Tone{.length = 0.05f});
    return clip;
}

TEST(AudioService, PlaysAtTheVolumeClampedAndNothingAtNoVolume)
{
    platform::Log log;
    platform::RecordingAudio audio(log);
    audio.AddSound("beep", Beep);
    // 1.7 plays at 1.0, while 0, -0.5 and NaN leave no play. NaN needs its own row because ordered
    // comparisons with it are false: a check written as volume <= 0 would let it through.
    const struct {
        float asked;
        bool plays;
        float played;
    } cases[] = {{0.3f, true, 0.3f}, {1.0f, true, 1.0f}, {1.7f, true, 1.0f},
                 {0.0f, false, 0.0f}, {-0.5f, false, 0.0f}, {std::nanf(""), false, 0.0f}};
    for (const auto& c : cases) {
        audio.Clear();
        audio.Play("beep", c.asked);
        ASSERT_EQ(audio.Plays().size(), c.plays ? 1u : 0u) << c.asked;
        if (c.plays) {
            EXPECT_EQ(audio.Plays()[0].name, "beep");
            EXPECT_FLOAT_EQ(audio.Plays()[0].volume, c.played);
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioService, AnUnknownSoundIsOneErrorLineAndNoPlay)
{
    platform::Log log;
    platform::RecordingAudio audio(log);
    audio.Play("horn", 1.0f);
    audio.Play("horn", 1.0f);
    audio.Play("bell", 1.0f);
    EXPECT_TRUE(audio.Plays().empty());
    // Three failed plays give two lines: the error is written once per name, so the second "horn"
    // adds nothing.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "sound: no sound named \"horn\" was added");
    // Added later, it plays.
    audio.AddSound("horn", Beep);
    audio.Play("horn", 0.5f);
    EXPECT_EQ(audio.Plays().size(), 1u);
}

TEST(AudioService, AnEngineStartsSilentAndSilenceMakesNoClips)
{
    platform::Engine engine;
    ASSERT_NE(dynamic_cast<platform::SilentAudio*>(&engine.Audio()), nullptr);
    int made = 0;
    engine.Audio().AddSound("beep", [&] {
        ++made;
        return Beep();
    });
    engine.Audio().Play("beep", 1.0f);
    EXPECT_TRUE(engine.Audio().HasSound("beep"));
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(engine.Log().Lines().empty());
}

} // namespace
