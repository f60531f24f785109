#include "platform/ui/RectTransform.h"

#include "platform/core/EngineServices.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace platform {

Rect Rect::Within(const Rect& other) const
{
    const Vector2 low = glm::max(min, other.min);
    // Clamping high to low keeps the size from going negative: 0..10 within 20..30 gives low 20
    // and high 20, an empty rectangle at 20.
    const Vector2 high = glm::max(low, glm::min(Max(), other.Max()));
    return {low, high - low};
}

namespace {

Rect SafeRect(const platform::Input& input, const Rect& screen)
{
    const SafeAreaInsets& insets = input.SafeArea();
    return Rect{screen.min + Vector2(insets.left, insets.bottom),
                screen.size - Vector2(insets.left + insets.right, insets.bottom + insets.top)}
        .Within(screen);
}

} // namespace

RectTransform::Layout RectTransform::LayoutOf(const SceneObject& object)
{
    const platform::Input& input = object.Scene().Services().Input();
    const Rect screen{{0.0f, 0.0f},
                      {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())}};

    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot())
        return {screen, Vector2(canvas->ScaleFactor())};

    const platform::Transform* parentTransform = object.Transform().Parent();
    Layout parent = parentTransform ? LayoutOf(parentTransform->Object()) : Layout{screen, Vector2(1.0f)};

    // Without a RectTransform the element stretches over its parent.
    Vector2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        anchorMin = rt->_anchorMin;
        anchorMax = rt->_anchorMax;
        pivot = rt->_pivot;
        anchoredPosition = rt->_anchoredPosition;
        sizeDelta = rt->_sizeDelta;
        if (rt->_inSafeArea)
            parent.rect = parent.rect.Within(SafeRect(input, screen));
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
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Field("_inSafeArea", &RectTransform::_inSafeArea);
}

HOCKEY_COMPONENT(platform::RectTransform, RectTransform);

} // namespace platform
