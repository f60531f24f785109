/*
 * Turns a touch into an aim and then a push of the user's player. A press opens the aim, moves
 * turn the player, and Joystick_OnUp closes it, whether the finger was lifted or the aim was cut
 * short by a change of the enabled flag or by deafening. _joystickTouched is true only between the
 * two, and moves and releases outside an aim are ignored.
 */
#include "control/UserStates/InField.h"

#include "camera/TimeScaler.h"
#include "control/UserPlayerControl.h"
#include "platform/core/Transform.h"
#include "rink/Player.h"

namespace UserStates {

namespace {
constexpr float kAimTimeScale = 0.2f;
// Compared with a squared length, so it drops pulls shorter than about 0.00001, which give no
// direction to look in.
constexpr float kSameAsZero = 9.9999994e-11f;
} // namespace

void InField::OnStart()
{
    Control().Player()->Deafening().OnDeafenStateChange.Add(this, &InField::Deafening_OnDeafenStateChange);
    OnEnableChange.Add(this, &InField::InField_OnEnableChange);
}

void InField::OnBreak()
{
    // OnEnableChange is a member of this state and goes away with it, so only the player's event
    // has to be left.
    Control().Player()->Deafening().OnDeafenStateChange.Remove(this, &InField::Deafening_OnDeafenStateChange);
}

void InField::Joystick_OnDown()
{
    Player& player = *Control().Player();
    if (player.Deafening().Deafened() || !Enabled())
        return;
    _joystickTouched = true;
    player.Rigidbody()->SetAngularVelocity(platform::Vector3(0.0f));
    if (Control().CanSlowTime())
        TimeScaler::SetTimeScale(kAimTimeScale);
    OnDrawingBegin.Raise();
}

void InField::Joystick_OnMove(platform::Vector2 direction)
{
    if (!_joystickTouched || !Enabled())
        return;
    if (glm::dot(direction, direction) < kSameAsZero)
        return;
    // Screen right is world +x, screen up is world +z.
    Control().Player()->Transform().SetRotation(platform::LookRotation({direction.x, 0.0f, direction.y}));
}

void InField::Joystick_OnUp(platform::Vector2 direction)
{
    if (!_joystickTouched)
        return;
    // Cleared before anything is raised, so a second end of the same aim returns at the check
    // above.
    _joystickTouched = false;
    if (Control().CanSlowTime())
        TimeScaler::SetTimeScale(1.0f);
    OnDrawingEnd.Raise();
    Player& player = *Control().Player();
    if (!player.Deafening().Deafened())
        player.AddPushForce({direction.x, 0.0f, direction.y});
}

void InField::InField_OnEnableChange()
{
    // A zero pull ends the aim: time and arrow are restored, and the real release later finds no
    // aim to push with.
    if (_joystickTouched)
        Joystick_OnUp(platform::Vector2(0.0f));
}

void InField::Deafening_OnDeafenStateChange(bool deafened)
{
    if (deafened && _joystickTouched)
        Joystick_OnUp(platform::Vector2(0.0f));
}

} // namespace UserStates
