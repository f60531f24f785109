/*
 * Names the serialized fields of an image; a field that is not set keeps its default from the
 * header, such as opaque white or a transparent shadow.
 */
#include "platform/ui/Image.h"

namespace platform {

void Image::Describe(TypeBuilder<Image>& t)
{
    t.Field("_sprite", &Image::_sprite)
        .Field("_color", &Image::_color)
        .Field("_cornerRadius", &Image::_cornerRadius)
        .Field("_shadowColor", &Image::_shadowColor)
        .Field("_shadowOffset", &Image::_shadowOffset)
        .Field("_shadowBlur", &Image::_shadowBlur)
        .Field("_raycastTarget", &Image::_raycastTarget);
}

HOCKEY_COMPONENT(platform::Image, Image);

} // namespace platform
