#include "control/Joystick.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneField.h"

void Joystick::OnCreate()
{
    _canvas = platform::SceneField::Need(*this, Object().GetComponentInParent<platform::Canvas>(),
                                         "a Canvas on its object or a parent");
}

platform::Vector2 Joystick::Drawback(const platform::Vector2& position) const
{
    platform::Vector2 d = _startTouchPosition - position;
    const float r = kFullPull * _canvas->ScaleFactor();
    // Longer drags are cut to the limit: at a canvas scale of 2 it is 300 pixels, so a drag of 600
    // gives length 1 and one of 150 gives 0.5.
    if (glm::dot(d, d) > r * r)
        d = glm::normalize(d) * r;
    return d / r;
}

platform::Vector2 Joystick::PointerPull() const { return Drawback(Engine().Input().PointerPosition()); }

void Joystick::OnPointerDown(const platform::PointerEventData& data)
{
    _moving = true;
    _startTouchPosition = data.position;
    OnDown.Raise();
}

void Joystick::OnPointerUp(const platform::PointerEventData&) { StopTouch(); }

void Joystick::OnFrame()
{
    if (_moving && !OnMove.Empty())
        OnMove.Raise(PointerPull());
}

void Joystick::StopTouch()
{
    // Not conditional on a press: disabling an untouched joystick raises the end events too, so
    // listeners keep their own pressed flag.
    _moving = false;
    OnUp.Raise();
    if (!OnDirectionUp.Empty())
        OnDirectionUp.Raise(PointerPull());
}

HOCKEY_COMPONENT(Joystick, Joystick);
