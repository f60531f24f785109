#include "platform/render/FadeAway.h"

#include <algorithm>
#include "platform/core/Clock.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

HOCKEY_COMPONENT(platform::FadeAway, FadeAway);

namespace platform {

void FadeAway::Describe(TypeBuilder<FadeAway>& t)
{
    t.Field("_lifetime", &FadeAway::_lifetime).Field("_fadeTime", &FadeAway::_fadeTime);
}

float FadeAway::Opacity() const
{
    // Without a fade time the object vanishes at once, and the division below is not reached with
    // zero.
    if (_fadeTime <= 0.0f)
        return age_ < _lifetime ? 1.0f : 0.0f;
    // With a lifetime of 2 and a fade of 0.5, an age of 1.75 gives 0.5; before 1.5 the clamp holds
    // it at 1.
    return std::clamp((_lifetime - age_) / _fadeTime, 0.0f, 1.0f);
}

void FadeAway::OnReady()
{
    for (MeshRenderer* renderer : Object().GetComponentsInChildren<MeshRenderer>())
        faded_.push_back({*renderer, renderer->ColorProperty("_Color").value_or(Color(1.0f))});
}

void FadeAway::OnFrame()
{
    age_ += Services().Clock().FrameTime();
    const float opacity = Opacity();
    for (Faded& f : faded_) {
        MeshRenderer* renderer = f.renderer.Get();
        if (!renderer)
            continue;
        renderer->GetPropertyBlock(f.block);
        f.block.SetColor("_Color", Color(Vector3(f.color), f.color.a * opacity));
        renderer->SetPropertyBlock(f.block);
    }
    if (age_ >= _lifetime)
        Object().Scene().Destroy(Object());
}

} // namespace platform
