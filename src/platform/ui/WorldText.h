#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// A label in the 3D scene, centred on its object's position; the size is the
// height of a line in world units, times the object's scale.
class WorldText : public Component {
public:
    const std::string& Content() const { return _text; }
    void SetContent(std::string text) { _text = std::move(text); }
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }
    platform::Color Color() const { return _color; }
    void SetColor(const platform::Color& color) { _color = color; }

    static void Describe(TypeBuilder<WorldText>& t);

private:
    std::string _text;
    float _size = 1.0f;
    platform::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace platform
