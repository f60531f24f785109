/*
 * Decides which state receives the user's input. The player's OnFieldSet and OnGatesSet each bring
 * in a fresh state through StartState, and the control owns that state until the next placement.
 */
#include "control/UserPlayerControl.h"

#include "control/UserStates/InField.h"
#include "control/UserStates/OnGates.h"
#include "rink/Player.h"

void UserPlayerControl::OnCreate()
{
    // The base fills _player, which the subscriptions below dereference.
    PlayerControl::OnCreate();
    instance_ = this;
    _player->OnFieldSet.Add(this, &UserPlayerControl::Player_OnFieldSet);
    _player->OnGatesSet.Add(this, &UserPlayerControl::Player_OnGatesSet);
}

void UserPlayerControl::OnDestroyed()
{
    // The states listen to class-wide joystick events, which outlive the scene.
    if (_currentState)
        _currentState->Break();
}

void UserPlayerControl::SetEnabled(bool enabled)
{
    _enabled = enabled;
    _currentState->SetEnabled(enabled);
}

void UserPlayerControl::Player_OnFieldSet() { StartState(std::make_unique<UserStates::InField>()); }

void UserPlayerControl::Player_OnGatesSet() { StartState(std::make_unique<UserStates::OnGates>()); }

void UserPlayerControl::StartState(std::unique_ptr<UserStates::UserControlState> state)
{
    // The old state must leave the joystick's events before the new one joins them, or one touch
    // would drive both.
    if (_currentState)
        _currentState->Break();
    _currentState = std::move(state);
    _currentState->Start(*this);
}

HOCKEY_COMPONENT(UserPlayerControl, UserPlayerControl);
