#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include "platform/core/EngineServices.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace platform {

float Canvas::ScaleFactor() const
{
    if (!_scaleWithScreenSize || _referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f)
        return _scaleFactor;
    const platform::Input& input = Services().Input();
    const float byWidth = std::log2(static_cast<float>(input.ScreenWidth()) / _referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(input.ScreenHeight()) / _referenceResolution.y);
    if (_fitInside)
        return std::exp2(std::min(byWidth, byHeight));
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

bool Canvas::IsRoot() const
{
    const platform::Transform* parent = Transform().Parent();
    // Searching from the parent keeps this canvas from finding itself.
    return parent == nullptr || parent->Object().GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::Describe(TypeBuilder<Canvas>& t)
{
    t.Field("_scaleFactor", &Canvas::_scaleFactor)
        .Field("_scaleWithScreenSize", &Canvas::_scaleWithScreenSize)
        .Field("_referenceResolution", &Canvas::_referenceResolution)
        .Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("_fitInside", &Canvas::_fitInside)
        .Field("_sortOrder", &Canvas::_sortOrder);
}

HOCKEY_COMPONENT(platform::Canvas, Canvas);

} // namespace platform
