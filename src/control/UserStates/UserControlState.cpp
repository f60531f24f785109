/*
 * Ties a control state to the joystick from Start to Break and leaves the reactions to the
 * subclass.
 */
#include "control/UserStates/UserControlState.h"

#include "control/Joystick.h"

namespace UserStates {

void UserControlState::Start(UserPlayerControl& userControl)
{
    // Set before OnStart, where subclasses already call Control(), which dereferences it.
    _userControl = &userControl;
    Joystick::OnDown.Add(this, &UserControlState::Joystick_OnDown);
    // The handler needs the pull at release, which OnDirectionUp carries and OnUp does not.
    Joystick::OnDirectionUp.Add(this, &UserControlState::Joystick_OnUp);
    Joystick::OnMove.Add(this, &UserControlState::Joystick_OnMove);
    OnStart();
}

void UserControlState::Break()
{
    Joystick::OnDown.Remove(this, &UserControlState::Joystick_OnDown);
    Joystick::OnDirectionUp.Remove(this, &UserControlState::Joystick_OnUp);
    Joystick::OnMove.Remove(this, &UserControlState::Joystick_OnMove);
    OnBreak();
}

void UserControlState::SetEnabled(bool value)
{
    _enabled = value;
    OnEnableChange.Raise();
}

} // namespace UserStates
