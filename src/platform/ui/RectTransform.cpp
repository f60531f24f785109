#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

RectTransform::Layout RectTransform::LayoutOf(const SceneObject& object)
{
    const platform::Input& input = object.Scene().Engine().Input();
    const Rect screen{{0.0f, 0.0f},
                      {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())}};

    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot())
        return {screen, Vector2(canvas->ScaleFactor())};

    const platform::Transform* parentTransform = object.Transform().Parent();
    const Layout parent = parentTransform ? LayoutOf(parentTransform->Object()) : Layout{screen, Vector2(1.0f)};

    // Without a RectTransform the element stretches over its parent.
    Vector2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        anchorMin = rt->_anchorMin;
        anchorMax = rt->_anchorMax;
        pivot = rt->_pivot;
        anchoredPosition = rt->_anchoredPosition;
        sizeDelta = rt->_sizeDelta;
    }
    const Vector2 lowAnchor = parent.rect.min + anchorMin * parent.rect.size;
    const Vector2 highAnchor = parent.rect.min + anchorMax * parent.rect.size;
    const Vector2 pivotPoint = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition * parent.pixelsPerUnit;
    const Vector3 localScale = object.Transform().LocalScale();
    const Vector2 scale{localScale.x, localScale.y};
    const Vector2 size = ((highAnchor - lowAnchor) + sizeDelta * parent.pixelsPerUnit) * scale;
    return {{pivotPoint - pivot * size, size}, parent.pixelsPerUnit * scale};
}

Rect RectTransform::ScreenRectOf(const SceneObject& object) { return LayoutOf(object).rect; }

Vector2 RectTransform::PixelsPerUnitOf(const SceneObject& object) { return LayoutOf(object).pixelsPerUnit; }

void RectTransform::Describe(TypeBuilder<RectTransform>& t)
{
    t.Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot)
        .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("_sizeDelta", &RectTransform::_sizeDelta);
}

HOCKEY_COMPONENT(platform::RectTransform, RectTransform);

} // namespace platform
