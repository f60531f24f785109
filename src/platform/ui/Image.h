#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// A picture filling its element's rectangle: a sprite by name (the renderer
// finds its texture; empty draws a plain rectangle) tinted by a colour.
// As a raycast target it catches the pointer over its rectangle, so elements
// below it get nothing there; turn that off for decoration over the joystick.
class Image : public Component {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    platform::Color Color() const { return _color; }
    void SetColor(const platform::Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    static void Describe(TypeBuilder<Image>& t);

private:
    std::string _sprite;
    platform::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
};

} // namespace platform
