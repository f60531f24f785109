#pragma once
#include <functional>
#include <set>
#include <string>

namespace platform {

class Log;
class SoundClip;

// The engine's sound output: sounds are kept under names and played by
// name at a volume, each play over whatever already sounds. The backends
// differ only in what a play does (a sound card, nothing, a record).
class AudioService {
public:
    explicit AudioService(Log& log) : log_(log) {}
    virtual ~AudioService() = default;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    using MakeClip = std::function<SoundClip()>;

    // Keeps a sound under the name; a later one of the same name replaces it.
    // Only a backend that plays sound makes the clip, so headless runs do
    // not spend their time on it.
    void AddSound(const std::string& name, const MakeClip& make);
    bool HasSound(const std::string& name) const { return names_.count(name) > 0; }
    // Plays the named sound once at volume 0 to 1 (clamped; 0 or less plays
    // nothing). An unknown name costs one error line the first time.
    void Play(const std::string& name, float volume);
    // Cuts every sound that is sounding, each with a fade too short to hear
    // but long enough not to click.
    virtual void StopAll() {}
    // Real time moves on (once a frame): a backend that mixes by itself
    // rather than on a sound card's call mixes that long.
    virtual void Advance(double seconds) { (void)seconds; }

protected:
    Log& LogOf() const { return log_; }
    // The backend's own copy of a sound, when it is added: make() gives its clip.
    virtual void Keep(const std::string& name, const MakeClip& make) = 0;
    // Starts a kept sound; volume is in (0, 1].
    virtual void Start(const std::string& name, float volume) = 0;

private:
    Log& log_;
    std::set<std::string> names_;
    std::set<std::string> reportedUnknown_;
};

} // namespace platform
