#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include "platform/audio/AudioService.h"
#include "platform/audio/Mixer.h"

namespace platform {

// Sound through the machine's audio device, opened by SDL: the game's own
// Mixer fills the device's buffer, on the device's thread, so the master
// never clips and a sound pushed out by a newer one fades.
class SdlAudio : public AudioService {
public:
    // The device's output, or silence with one line in the log saying why
    // when no audio device can be opened.
    static std::unique_ptr<AudioService> Open(Log& log);

    ~SdlAudio() override;
    void StopAll() override;

protected:
    void Keep(const std::string& name, const MakeClip& make) override;
    void Start(const std::string& name, float volume) override;

private:
    explicit SdlAudio(Log& log);
    static void Fill(void* self, unsigned char* stream, int bytes);

    std::uint32_t device_ = 0;  // SDL's id of the device, 0 until opened
    std::map<std::string, Mixer::Samples> kept_;
    std::mutex mixing_;  // the device's thread renders while the game plays sounds
    Mixer mixer_;
};

} // namespace platform
