/*
 * Turns the player's events into bot states and runs the current state each frame. Losing the puck
 * or being set on the field starts the chase, gaining the puck starts the play with it, and being
 * set in goal starts the keeping. The match flag holds back only the updates, so events change the
 * state outside a match too.
 */
#include "control/BotPlayerControl.h"

#include "game/Game.h"
#include "rink/Player.h"

void BotPlayerControl::OnCreate()
{
    PlayerControl::OnCreate();
    instance_ = this;
    _player->OnPuckOwn.Add(this, &BotPlayerControl::Player_OnPuckOwn);
    _player->OnPuckLose.Add(this, &BotPlayerControl::Player_OnPuckLose);
    _player->OnGatesSet.Add(this, &BotPlayerControl::Player_OnGatesSet);
    _player->OnFieldSet.Add(this, &BotPlayerControl::Player_OnFieldSet);
    Game::OnMatchStart.Add(this, &BotPlayerControl::Game_OnMatchStart);
    Game::OnMatchFinish.Add(this, &BotPlayerControl::Game_OnMatchFinish);
}

void BotPlayerControl::OnDestroyed()
{
    // These events are static and can outlive this component, so they must not keep its handlers.
    Game::OnMatchStart.Remove(this, &BotPlayerControl::Game_OnMatchStart);
    Game::OnMatchFinish.Remove(this, &BotPlayerControl::Game_OnMatchFinish);
}

void BotPlayerControl::OnFrame()
{
    // A stun freezes the state's timers; before the first press the bot waits.
    if (_activeMatch && _currentState && !_player->Deafening().Deafened())
        _currentState->Update();
}

void BotPlayerControl::Player_OnPuckOwn() { StartState(ownPuck_); }
void BotPlayerControl::Player_OnPuckLose() { StartState(followPuck_); }
void BotPlayerControl::Player_OnGatesSet() { StartState(onGates_); }
void BotPlayerControl::Player_OnFieldSet() { StartState(followPuck_); }

void BotPlayerControl::Game_OnMatchFinish()
{
    _activeMatch = false;
    if (_player->OwningPuck())
        _player->LosePuck();
}

// Entering the state that is already current breaks and restarts it too, which renews its timer
// and its bot level.
void BotPlayerControl::StartState(BotStates::BotControlState& state)
{
    if (_currentState)
        _currentState->Break();
    _currentState = &state;
    _currentState->Start(*this);
}

HOCKEY_COMPONENT(BotPlayerControl, BotPlayerControl);
