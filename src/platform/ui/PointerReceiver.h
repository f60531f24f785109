#pragma once
#include "platform/core/Math.h"

namespace platform {

class Component;
class Scene;

// The component that a pointer down at a screen position reaches (it
// implements PointerHandler), or null. The open list of a dropdown takes
// every down. Otherwise the topmost raycast target under the position counts
// (an enabled Image with its raycast flag, or an enabled pointer handler such
// as a Button, on an active object whose canvas groups block raycasts), and
// the down goes to the first enabled handler on it or its parents; a target
// with no handler above it swallows the down.
Component* PointerReceiverAt(Scene& scene, const Vector2& position);

} // namespace platform
