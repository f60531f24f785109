#include "platform/ui/PointerRouting.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

namespace platform {
namespace {

// The engine library is linked file by file, so a widget file that no code
// names would be left out together with its registration, and scene files
// could not use the widget. Every engine links this file (the frame routes
// input through it); naming each widget's Describe here brings them all in.
using AnyFunction = void (*)();
[[gnu::used]] const AnyFunction kWidgetFiles[] = {
    reinterpret_cast<AnyFunction>(&Animator::Describe),    reinterpret_cast<AnyFunction>(&Button::Describe),
    reinterpret_cast<AnyFunction>(&Canvas::Describe),      reinterpret_cast<AnyFunction>(&CanvasGroup::Describe),
    reinterpret_cast<AnyFunction>(&Dropdown::Describe),    reinterpret_cast<AnyFunction>(&Image::Describe),
    reinterpret_cast<AnyFunction>(&RectTransform::Describe), reinterpret_cast<AnyFunction>(&Text::Describe),
    reinterpret_cast<AnyFunction>(&WorldText::Describe),
};

} // namespace

void RoutePointerEvent(Scene& scene, const PointerEvent& event)
{
    platform::Input& input = scene.Engine().Input();
    PointerEventData data;
    data.position = event.position;

    if (event.type == PointerEvent::Type::Down) {
        Component* under = PointerReceiverAt(scene, event.position);
        input.SetPress(under, event.position);
        data.pressPosition = event.position;
        data.handlerUnder = dynamic_cast<const PointerHandler*>(under);
        if (auto* handler = dynamic_cast<PointerHandler*>(under))
            handler->OnPointerDown(data);
        return;
    }

    // Moves and the up belong to the element that took the down, wherever the
    // pointer is now; one that is hidden or disabled by then hears nothing.
    Component* target = input.PressTarget();
    data.pressPosition = input.PressPosition();
    if (event.type == PointerEvent::Type::Up)
        input.ClearPressTarget();
    auto* handler = dynamic_cast<PointerHandler*>(target);
    if (!handler || !target->ActiveAndEnabled())
        return;
    data.handlerUnder = dynamic_cast<const PointerHandler*>(PointerReceiverAt(scene, event.position));
    if (event.type == PointerEvent::Type::Move)
        handler->OnPointerMove(data);
    else
        handler->OnPointerUp(data);
}

} // namespace platform
