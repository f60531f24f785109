#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/audio/AudioService.h"

struct Mix_Chunk;

namespace platform {

// Sound through the machine's audio device (SDL2_mixer): each play takes a
// free mixing channel, or the one playing longest when all are busy.
class SdlMixerAudio : public AudioService {
public:
    // The device's output, or silence with one line in the log saying why
    // when no audio device can be opened.
    static std::unique_ptr<AudioService> Open(Log& log);

    ~SdlMixerAudio() override;

protected:
    void Keep(const std::string& name, const MakeClip& make) override;
    void Start(const std::string& name, float volume) override;

private:
    struct Kept {
        std::vector<unsigned char> bytes;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    explicit SdlMixerAudio(Log& log);

    std::map<std::string, Kept> kept_;
    int rate_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
};

} // namespace platform
