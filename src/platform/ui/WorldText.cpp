/*
 * Describes the text, size and colour of a 3D label to the component registry.
 */
#include "platform/ui/WorldText.h"

namespace platform {

void WorldText::Describe(TypeBuilder<WorldText>& t)
{
    t.Field("_text", &WorldText::_text).Field("_size", &WorldText::_size).Field("_color", &WorldText::_color);
}

HOCKEY_COMPONENT(platform::WorldText, WorldText);

} // namespace platform
