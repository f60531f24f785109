#include "platform/ui/PointerRouting.h"

#include "platform/core/EngineServices.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerReceiver.h"

namespace platform {

void RoutePointerEvent(Scene& scene, const PointerEvent& event)
{
    platform::Input& input = scene.Services().Input();
    PointerEventData data;
    data.position = event.position;

    if (event.type == PointerEvent::Type::Down) {
        Component* under = PointerReceiverAt(scene, event.position);
        // One pointer: a press elsewhere (a second finger on a button) ends
        // the press held so far, so the joystick is not left aiming for good.
        Component* held = input.PressTarget();
        PointerHandler* heldHandler = held ? held->AsPointerHandler() : nullptr;
        if (heldHandler && held != under && held->ActiveAndEnabled()) {
            input.ClearPressTarget();
            PointerEventData end;
            end.position = input.PointerPosition();
            end.pressPosition = input.PressPosition();
            heldHandler->OnPointerUp(end);
        }
        input.SetPress(under, event.position, !event.movesPointer && held != under);
        data.pressPosition = event.position;
        PointerHandler* handler = under ? under->AsPointerHandler() : nullptr;
        data.handlerUnder = handler;
        if (handler)
            handler->OnPointerDown(data);
        return;
    }

    // Moves and the up belong to the element that took the down, wherever the
    // pointer is now; one that is hidden or disabled by then hears nothing.
    // A second finger on a button keeps its press while the first lifts.
    if (event.type == PointerEvent::Type::Up && event.movesPointer && input.PressTakenOver())
        return;
    Component* target = input.PressTarget();
    data.pressPosition = input.PressPosition();
    if (event.type == PointerEvent::Type::Up)
        input.ClearPressTarget();
    PointerHandler* handler = target ? target->AsPointerHandler() : nullptr;
    if (!handler || !target->ActiveAndEnabled())
        return;
    Component* under = PointerReceiverAt(scene, event.position);
    data.handlerUnder = under ? under->AsPointerHandler() : nullptr;
    if (event.type == PointerEvent::Type::Move)
        handler->OnPointerMove(data);
    else
        handler->OnPointerUp(data);
}

} // namespace platform
