#include "platform/ui/Image.h"

namespace platform {

void Image::Describe(TypeBuilder<Image>& t)
{
    t.Field("_sprite", &Image::_sprite).Field("_color", &Image::_color).Field("_raycastTarget", &Image::_raycastTarget);
}

HOCKEY_COMPONENT(platform::Image, Image);

} // namespace platform
