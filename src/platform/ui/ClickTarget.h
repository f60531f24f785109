#pragma once
#include <optional>
#include <string>
#include "platform/core/Math.h"

namespace platform {

class Scene;

// Where a tap on the button of the named object lands: the screen centre of
// the active Button on the first active object of that name (hierarchy
// order). Empty when there is none; why says what was missing.
std::optional<Vector2> ClickTarget(Scene& scene, const std::string& objectName, std::string& why);

} // namespace platform
