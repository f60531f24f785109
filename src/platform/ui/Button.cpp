#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const
{
    return _interactable && ActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData& data)
{
    const bool click = pressed_ && data.handlerUnder == this && IsInteractable();
    pressed_ = false;
    if (!click)
        return;
    // A binding may destroy or hide this button; the rest still run, as the
    // tap already happened.
    const std::vector<MethodBinding> bindings = _onClick;
    for (const MethodBinding& binding : bindings)
        binding.Invoke();
    OnClick.Raise();
    OnAnyClick.Raise(*this);
}

void Button::Describe(TypeBuilder<Button>& t)
{
    t.Field("_interactable", &Button::_interactable).Field("_onClick", &Button::_onClick);
}

HOCKEY_COMPONENT(platform::Button, Button);

} // namespace platform
