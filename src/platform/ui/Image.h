#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// A picture filling its element's rectangle: a sprite by name (the renderer
// finds its texture; empty draws a plain rectangle) tinted by a colour.
// A corner radius (canvas units) rounds its corners, drawing it plain in the
// colour whatever the sprite; a shadow colour with some opacity puts a copy
// of its shape below it, moved by the shadow offset and softened by the
// blur (both in canvas units): a hard one reads as the thickness of a
// button, a soft one lifts a panel off the screen.
// As a raycast target it catches the pointer over its rectangle, so elements
// below it get nothing there; turn that off for decoration over the joystick.
class Image : public Component {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    platform::Color Color() const { return _color; }
    void SetColor(const platform::Color& color) { _color = color; }
    float CornerRadius() const { return _cornerRadius; }
    platform::Color ShadowColor() const { return _shadowColor; }
    Vector2 ShadowOffset() const { return _shadowOffset; }
    float ShadowBlur() const { return _shadowBlur; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    bool CatchesPointer() const override { return _raycastTarget; }

    static void Describe(TypeBuilder<Image>& t);

private:
    std::string _sprite;
    platform::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _cornerRadius = 0.0f;
    platform::Color _shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 _shadowOffset{0.0f, -6.0f};
    float _shadowBlur = 0.0f;
    bool _raycastTarget = true;
};

} // namespace platform
