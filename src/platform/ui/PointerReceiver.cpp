#include "platform/ui/PointerReceiver.h"

#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawOrder.h"

namespace platform {
namespace {

Component* HandlerOn(const SceneObject& object)
{
    for (const auto& component : object.Components())
        if (component->AsPointerHandler() && component->ActiveAndEnabled())
            return component.get();
    return nullptr;
}

bool IsRaycastTarget(const SceneObject& object)
{
    for (const auto& component : object.Components())
        if ((component->AsPointerHandler() || component->CatchesPointer()) && component->ActiveAndEnabled())
            return true;
    return false;
}

} // namespace

Component* PointerReceiverAt(Scene& scene, const Vector2& position)
{
    const std::vector<SceneObject*>& order = UIDrawOrder(scene);
    // The topmost open list, when one is open.
    if (!Dropdown::Open().empty())
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            for (Dropdown* dropdown : Dropdown::Open())
                if (&dropdown->Object() == *it && dropdown->Enabled())
                    return dropdown;

    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const SceneObject& object = **it;
        if (!IsRaycastTarget(object) || !CanvasGroup::AllowsRaycasts(object) ||
            !RectTransform::ScreenRectOf(object).Contains(position))
            continue;
        for (const platform::Transform* t = &object.Transform(); t; t = t->Parent())
            if (Component* handler = HandlerOn(t->Object()))
                return handler;
        return nullptr;
    }
    return nullptr;
}

} // namespace platform
