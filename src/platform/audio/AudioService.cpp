/*
 * Screens plays for the backends, so that Start sees only added names and volumes in (0, 1].
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include "platform/services/Log.h"

namespace platform {

void AudioService::AddSound(const std::string& name, const MakeClip& make)
{
    // If Keep throws, the name stays unknown.
    Keep(name, make);
    names_.insert(name);
}

void AudioService::Play(const std::string& name, float volume)
{
    if (!HasSound(name)) {
        if (reportedUnknown_.insert(name).second)
            log_.Error("sound: no sound named \"" + name + "\" was added");
        return;
    }
    if (!(volume > 0.0f))  // NaN too
        return;
    Start(name, std::min(volume, 1.0f));
}

} // namespace platform
