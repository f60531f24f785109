/*
 * Works out where a body's shadow lies and how dark it is, from the object's transform at each
 * call, with nothing cached.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

HOCKEY_COMPONENT(platform::BlobShadow, BlobShadow);

namespace platform {

Vector3 BlobShadow::GroundPoint() const
{
    const Vector3 p = Transform().Position();
    return {p.x, _groundHeight, p.z};
}

float BlobShadow::Opacity() const
{
    const float height = Transform().Position().y - _groundHeight;
    if (height < 0.0f)
        return 0.0f;  // sunk under the ice: nothing to cast onto
    // No fade height means no fading, and this also keeps the division below from meeting zero.
    if (_fadeHeight <= 0.0f)
        return _opacity;
    // With the default settings, a height of 1 gives 0.45 * 0.75 = 0.3375.
    return _opacity * std::clamp(1.0f - height / _fadeHeight, 0.0f, 1.0f);
}

} // namespace platform

namespace platform {

void BlobShadow::OnDrawDebug(DebugDraw& draw)
{
    draw.Circle(GroundPoint(), kRight, kForward, _radius, Color(0.1f, 0.9f, 0.3f, 1.0f));
}

} // namespace platform
