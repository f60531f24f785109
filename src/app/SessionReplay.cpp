#include "app/SessionReplay.h"

#include "platform/engine/Engine.h"

double SessionReplay::NextSeconds() const
{
    return Playing() ? frames_[next_].seconds.value_or(-1.0) : -1.0;
}

void SessionReplay::Frame()
{
    const SessionFile::Frame& frame = frames_[next_++];
    platform::Input& input = engine_.Input();
    if (frame.screen)
        input.SetScreenSize(frame.screen->width, frame.screen->height);
    if (frame.safeArea)
        input.SetSafeArea(*frame.safeArea);
    // Queued before the frame, as the window queues what it polled: routed in
    // this frame's input step, ahead of nothing else (a replay plays no script).
    for (const platform::PointerEvent& event : frame.pointer)
        input.Queue(event);
    engine_.Frame(frame.seconds.value_or(-1.0));
}
