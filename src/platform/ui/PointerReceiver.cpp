/*
 * Picks the component that gets a pointer down by walking the UI draw order backwards, from the
 * topmost object to the lowest. An expanded dropdown is looked for first, over the entire order;
 * only without one do rectangles and canvas groups matter. The first object hit settles the
 * answer, even when that answer is null.
 */
#include "platform/ui/PointerReceiver.h"

#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawOrder.h"

namespace platform {
namespace {

Component* HandlerOn(const SceneObject& object)
{
    for (const auto& component : object.Components())
        if (component->ActiveAndEnabled() && dynamic_cast<PointerHandler*>(component.get()))
            return component.get();
    return nullptr;
}

bool IsRaycastTarget(const SceneObject& object)
{
    // A handler makes its object a target even without an Image; an Image counts only while active
    // and with its raycast flag set.
    if (HandlerOn(object))
        return true;
    for (const auto& component : object.Components())
        if (const auto* image = dynamic_cast<const Image*>(component.get());
            image && image->ActiveAndEnabled() && image->RaycastTarget())
            return true;
    return false;
}

} // namespace

Component* PointerReceiverAt(Scene& scene, const Vector2& position)
{
    const std::vector<SceneObject*>& order = UIDrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Dropdown* dropdown = (*it)->GetComponent<Dropdown>(); dropdown && dropdown->Enabled() && dropdown->Expanded())
            return dropdown;

    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const SceneObject& object = **it;
        if (!IsRaycastTarget(object) || !CanvasGroup::AllowsRaycasts(object) ||
            !RectTransform::ScreenRectOf(object).Contains(position))
            continue;
        // Starts at the hit object itself and climbs. Only the hit object's rectangle was tested,
        // so a parent's handler can receive a down outside its own rectangle.
        for (const platform::Transform* t = &object.Transform(); t; t = t->Parent())
            if (Component* handler = HandlerOn(t->Object()))
                return handler;
        return nullptr;
    }
    return nullptr;
}

} // namespace platform
