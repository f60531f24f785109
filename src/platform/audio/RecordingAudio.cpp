/*
 * Logs each play and, when given a positive mix rate, also runs it through a Mixer. Start hands
 * the kept samples to the mixer, and Advance turns elapsed time into frames appended to mixed_.
 */
#include "platform/audio/RecordingAudio.h"

#include <cmath>
#include "platform/audio/SoundClip.h"

namespace platform {
namespace {
constexpr std::size_t kVoices = 16;
}

RecordingAudio::RecordingAudio(Log& log, int mixRate) : AudioService(log)
{
    if (mixRate > 0)
        mixer_.emplace(mixRate, kVoices);
}

const std::vector<float>* RecordingAudio::SamplesOf(const std::string& name) const
{
    const auto found = kept_.find(name);
    return found == kept_.end() ? nullptr : found->second.get();
}

void RecordingAudio::Keep(const std::string& name, const MakeClip& make)
{
    // A replacement is a new vector, so voices already playing hold on to the old one.
    if (mixer_)
        kept_[name] = std::make_shared<const std::vector<float>>(make().Samples());
}

void RecordingAudio::Start(const std::string& name, float volume)
{
    plays_.push_back({name, volume});
    if (mixer_)
        if (const auto found = kept_.find(name); found != kept_.end())
            mixer_->Play(found->second, volume);
}

void RecordingAudio::Advance(double seconds)
{
    if (!mixer_)
        return;
    // due_ is in frames here, and the fraction carries over: two calls of 0.25 s at 22050 Hz give
    // 5512, then 5513.
    due_ += seconds * mixer_->SampleRate();
    const auto frames = static_cast<std::size_t>(std::floor(due_));
    due_ -= static_cast<double>(frames);
    const std::size_t at = mixed_.size();
    mixed_.resize(at + frames);
    mixer_->Render(mixed_.data() + at, frames, 1);
}

} // namespace platform
