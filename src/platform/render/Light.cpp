#include "platform/render/Light.h"

#include "platform/core/Scene.h"

HOCKEY_COMPONENT(platform::Light, Light);

namespace platform {

Light* Light::Main(const Scene& scene)
{
    for (Light* light : scene.FindAll<Light>())
        if (light->Enabled())
            return light;
    return nullptr;
}

} // namespace platform
