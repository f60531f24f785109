#include "platform/audio/SdlMixerAudio.h"

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundClip.h"
#include "platform/services/Log.h"

namespace platform {
namespace {
constexpr int kMixingChannels = 16;
constexpr int kChunkBytes = 1024;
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

std::unique_ptr<AudioService> SdlMixerAudio::Open(Log& log)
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
    } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        return std::unique_ptr<AudioService>(new SdlMixerAudio(log));
    }
    log.Info("sound: no audio device (" + why + "); playing without sound");
    return std::make_unique<SilentAudio>(log);
}

SdlMixerAudio::SdlMixerAudio(Log& log) : AudioService(log)
{
    Mix_AllocateChannels(kMixingChannels);
    Mix_QuerySpec(&rate_, &format_, &channels_);
}

SdlMixerAudio::~SdlMixerAudio()
{
    Mix_HaltChannel(-1);
    for (auto& [name, kept] : kept_)
        Mix_FreeChunk(kept.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::Keep(const std::string& name, const MakeClip& make)
{
    const SoundClip clip = make();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.SampleRate(), format_, static_cast<Uint8>(channels_), rate_) < 0) {
        LogOf().Error("sound: \"" + name + "\" cannot be converted for the device: " + SDL_GetError());
        return;
    }
    const std::vector<float>& samples = clip.Samples();
    Kept kept;
    cvt.len = static_cast<int>(samples.size() * sizeof(float));
    kept.bytes.resize(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(kept.bytes.data(), samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = kept.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        LogOf().Error("sound: \"" + name + "\" cannot be converted for the device: " + SDL_GetError());
        return;
    }
    kept.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    kept.chunk = Mix_QuickLoad_RAW(kept.bytes.data(), static_cast<Uint32>(kept.bytes.size()));
    if (!kept.chunk) {
        LogOf().Error("sound: \"" + name + "\" cannot be loaded: " + std::string(Mix_GetError()));
        return;
    }
    if (auto old = kept_.find(name); old != kept_.end()) {
        // Its chunk may be sounding.
        Mix_HaltChannel(-1);
        Mix_FreeChunk(old->second.chunk);
        kept_.erase(old);
    }
    kept_.emplace(name, std::move(kept));
}

void SdlMixerAudio::Start(const std::string& name, float volume)
{
    const auto found = kept_.find(name);
    if (found == kept_.end())
        return;  // its conversion failed and said so
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0)
        channel = Mix_GroupOldest(-1);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, found->second.chunk, 0);
}

} // namespace platform
