#pragma once
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/MethodBinding.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

// A tappable element. A press that starts and ends on the button while it can
// be pressed clicks it on release: first the scene's bindings ("_onClick"),
// in order, then OnClick. It catches the pointer over its rectangle whether
// or not it can be pressed, so a tap on a disabled-looking button never
// reaches the joystick below.
class Button : public PointerHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active and enabled, and no canvas group above says otherwise.
    bool IsInteractable() const;
    // A press that may click is going on: drawn pushed in.
    bool Pressed() const { return pressed_; }
    // The scene's click bindings, in the order a click runs them.
    const std::vector<MethodBinding>& Bindings() const { return _onClick; }

    Event<> OnClick;
    // Every click of any button, after its own handlers (the click sound).
    static inline Event<Button&> OnAnyClick;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    static void Describe(TypeBuilder<Button>& t);

private:
    bool _interactable = true;
    std::vector<MethodBinding> _onClick;
    bool pressed_ = false;  // the current press started while it could be pressed
};

} // namespace platform
