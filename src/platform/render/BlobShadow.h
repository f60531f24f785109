#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DebugDraw.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// A soft dark disc on the ice under a moving body (players, the puck): cheap,
// and enough for the eye to place the body on the rink. It fades as the body
// rises and is gone at _fadeHeight above the ground. Debug drawing shows its
// footprint.
class BlobShadow : public Component, public DebugDrawable {
public:
    float Radius() const { return _radius; }
    // Where the disc lies: under the object, on the ground plane.
    Vector3 GroundPoint() const;
    // How dark the disc is now, from 0 to _opacity.
    float Opacity() const;

    void OnDrawDebug(DebugDraw& draw) override;

    static void Describe(TypeBuilder<BlobShadow>& t)
    {
        t.Field("_radius", &BlobShadow::_radius);
        t.Field("_opacity", &BlobShadow::_opacity);
        t.Field("_groundHeight", &BlobShadow::_groundHeight);
        t.Field("_fadeHeight", &BlobShadow::_fadeHeight);
    }

private:
    float _radius = 0.6f;
    float _opacity = 0.45f;
    float _groundHeight = 0.0f;
    float _fadeHeight = 4.0f;
};

} // namespace platform
