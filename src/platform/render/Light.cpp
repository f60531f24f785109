#include "platform/render/Light.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

HOCKEY_COMPONENT(platform::Light, Light);

namespace platform {

Light* Light::Main()
{
    platform::Engine* engine = platform::Engine::Current();
    return engine ? Main(engine->ActiveScene()) : nullptr;
}

Light* Light::Main(const Scene& scene)
{
    for (Light* light : scene.FindAll<Light>())
        if (light->Enabled())
            return light;
    return nullptr;
}

} // namespace platform
