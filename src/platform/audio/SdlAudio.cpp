#include "platform/audio/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>
#include <SDL.h>
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundClip.h"
#include "platform/services/Log.h"

namespace platform {
namespace {
constexpr int kVoices = 16;
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// The sound drivers' probing writes its complaints straight to the console
// (a machine without a sound card gets a screenful); what matters reaches the
// log through SDL's error instead.
class QuietConsole {
public:
    QuietConsole() : saved_(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietConsole()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int saved_;
};

} // namespace

std::unique_ptr<AudioService> SdlAudio::Open(Log& log)
{
    const QuietConsole quiet;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (SDL_GetNumAudioDevices(0) == 0) {
        // Opening would fail after a long search of the sound system (a
        // quarter of a second on a machine without a card), so ask first.
        const char* driver = SDL_GetCurrentAudioDriver();
        why = std::string(driver ? driver : "audio") + ": no output device listed";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        // The object first: the device's callback is handed it.
        std::unique_ptr<SdlAudio> audio(new SdlAudio(log));
        SDL_AudioSpec wanted{};
        wanted.freq = kRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = kChannels;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlAudio::Fill;
        wanted.userdata = audio.get();
        // No change allowed: SDL converts for the hardware, the mix stays float at its rate.
        audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (audio->device_ != 0) {
            SDL_PauseAudioDevice(audio->device_, 0);
            return audio;
        }
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    log.Info("sound: no audio device (" + why + "); playing without sound");
    return std::make_unique<SilentAudio>(log);
}

SdlAudio::SdlAudio(Log& log) : AudioService(log), mixer_(kRate, kVoices) {}

SdlAudio::~SdlAudio()
{
    if (device_ == 0)
        return;  // never opened: Open quits the subsystem itself
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, unsigned char* stream, int bytes)
{
    auto& audio = *static_cast<SdlAudio*>(self);
    const std::lock_guard lock(audio.mixing_);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    audio.mixer_.Render(reinterpret_cast<float*>(stream), frames, kChannels);
}

void SdlAudio::Keep(const std::string& name, const MakeClip& make)
{
    const SoundClip clip = make();
    if (clip.SampleRate() != kRate) {
        LogOf().Error("sound: \"" + name + "\" is made at " + std::to_string(clip.SampleRate()) + " Hz, the mix runs at " +
                      std::to_string(kRate) + " Hz");
        return;
    }
    // A replaced sound still sounding keeps its own samples.
    kept_[name] = std::make_shared<const std::vector<float>>(clip.Samples());
}

void SdlAudio::Start(const std::string& name, float volume)
{
    const auto found = kept_.find(name);
    if (found == kept_.end())
        return;  // made at another rate, and said so
    const std::lock_guard lock(mixing_);
    mixer_.Play(found->second, volume);
}

void SdlAudio::StopAll()
{
    const std::lock_guard lock(mixing_);
    mixer_.StopAll();
}

} // namespace platform
