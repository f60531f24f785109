#pragma once
#include "platform/input/Input.h"

namespace platform {

// Gives a pointer event to the UI of the scene: a down goes to the topmost
// active element under the pointer that accepts pointer events (and ends, with
// an up, a press still held by another element); moves and ups go to the
// element that took the down.
void RoutePointerEvent(Scene& scene, const PointerEvent& event);

} // namespace platform
