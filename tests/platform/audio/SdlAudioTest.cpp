#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundClip.h"
#include "platform/services/Log.h"

namespace {

platform::SoundClip Beep(int rate = 44100)
{
    platform::SoundClip clip(rate, 0.05f);
    clip.Add(platform::SoundClip::Tone{.length = 0.05f});
    return clip;
}

// The sound card is chosen through SDL's driver variable: the dummy driver
// stands in for a device; a driver that does not exist is a machine without one.
class SoundDriver {
public:
    explicit SoundDriver(const char* driver)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~SoundDriver()
    {
        if (saved_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

TEST(SdlAudio, PlaysThroughADeviceWhenThereIsOne)
{
    const SoundDriver driver("dummy");
    platform::Log log;
    {
        const auto audio = platform::SdlAudio::Open(log);
        ASSERT_NE(dynamic_cast<platform::SdlAudio*>(audio.get()), nullptr);
        int made = 0;
        audio->AddSound("beep", [&] {
            ++made;
            return Beep();
        });
        EXPECT_EQ(made, 1);
        for (int i = 0; i < 40; ++i)  // more than the mixer has voices
            audio->Play("beep", 0.5f);
        audio->AddSound("beep", [] { return Beep(); });  // replaced while sounding
        audio->Play("beep", 1.0f);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

        // The mix runs at one rate; a sound made at another says so and stays silent.
        audio->AddSound("low", [] { return Beep(22050); });
        audio->Play("low", 1.0f);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], "sound: \"low\" is made at 22050 Hz, the mix runs at 44100 Hz");
    }
}

TEST(SdlAudio, WithoutADeviceItPlaysSilentlyAndSaysSoOnce)
{
    const SoundDriver driver("no-such-driver");
    platform::Log log;
    const auto audio = platform::SdlAudio::Open(log);
    EXPECT_NE(dynamic_cast<platform::SilentAudio*>(audio.get()), nullptr);
    audio->AddSound("beep", [] { return Beep(); });
    audio->Play("beep", 1.0f);
    audio->Play("beep", 1.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("sound: no audio device (", 0), 0u) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("playing without sound"), std::string::npos);
}

} // namespace
