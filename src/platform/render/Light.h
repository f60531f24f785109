#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class Scene;

// The scene's sun: light along its object's forward axis, plus the ambient
// light that fills the shadowed side. Scenes hold one; without it meshes are
// lit by a default light from above.
class Light : public Component {
public:
    // The first enabled light of the scene, or null.
    static Light* Main(const Scene& scene);

    Vector3 Direction() const { return Transform().Forward(); }
    Color LightColor() const { return _color * _intensity; }
    Color AmbientColor() const { return _ambientColor; }

    static void Describe(TypeBuilder<Light>& t)
    {
        t.Field("_color", &Light::_color);
        t.Field("_intensity", &Light::_intensity);
        t.Field("_ambientColor", &Light::_ambientColor);
    }

private:
    Color _color{1.0f, 0.97f, 0.92f, 1.0f};
    float _intensity = 1.0f;
    Color _ambientColor{0.45f, 0.48f, 0.55f, 1.0f};
};

} // namespace platform
