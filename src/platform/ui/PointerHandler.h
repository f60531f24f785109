#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class PointerHandler;

// What a pointer event tells the element that receives it.
struct PointerEventData {
    Vector2 position{0.0f};       // where the pointer is, screen pixels
    Vector2 pressPosition{0.0f};  // where the down that started this press was
    // The handler a down at this position would reach (null if none): on an
    // up it tells the element that took the down whether it is still the one
    // under the pointer. Valid only during the call.
    const PointerHandler* handlerUnder = nullptr;
};

// The base of components that take the raw pointer: the down when they are
// the topmost element under it, then the moves and the up of that press,
// wherever the pointer goes. An element with a handler catches the pointer
// over its rectangle. Downs on a raycast target without a handler (an image)
// go to the nearest handler among its parents.
class PointerHandler : public Component {
public:
    PointerHandler* AsPointerHandler() final { return this; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerMove(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
};

} // namespace platform
