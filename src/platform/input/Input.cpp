#include "platform/input/Input.h"

#include <algorithm>
#include "platform/core/Component.h"

namespace platform {

void Input::SetScreenSize(int width, int height)
{
    // A size with either side at zero or below is ignored, and the last usable one stays.
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

void Input::SetSafeArea(const SafeAreaInsets& insets)
{
    safeArea_ = {std::max(insets.top, 0.0f), std::max(insets.right, 0.0f), std::max(insets.bottom, 0.0f),
                 std::max(insets.left, 0.0f)};
}

void Input::SetPress(Component* target, const Vector2& position, bool takenOver)
{
    pressTarget_ = target;
    pressPosition_ = position;
    pressTakenOver_ = takenOver;
}

void Input::Dispatch(Scene& scene, Route route)
{
    // Both lists keep their storage; events queued by the routing wait for the next frame.
    dispatching_.clear();
    dispatching_.swap(queued_);
    for (const PointerEvent& event : dispatching_) {
        if (event.movesPointer)
            position_ = event.position;
        OnRouted.Raise(event);
        route(scene, event);
    }
}

} // namespace platform
