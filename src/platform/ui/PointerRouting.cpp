// TEMPORARY
#include "platform/ui/PointerRouting.h"
#include "platform/ui/ClickTarget.h"
namespace platform {
void RoutePointerEvent(Scene&, const PointerEvent&) {}
std::optional<Vector2> ClickTarget(Scene&, const std::string&, std::string& why) { why = "no active button"; return {}; }
}
