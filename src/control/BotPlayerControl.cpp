#include "control/BotPlayerControl.h"

#include "control/BotStates/FollowPuck.h"
#include "control/BotStates/OnGates.h"
#include "control/BotStates/OwnPuck.h"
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
    Game::OnMatchStart.Remove(this, &BotPlayerControl::Game_OnMatchStart);
    Game::OnMatchFinish.Remove(this, &BotPlayerControl::Game_OnMatchFinish);
}

void BotPlayerControl::OnFrame()
{
    // A stun freezes the state's timers; before the first press the bot waits.
    if (_activeMatch && _currentState && !_player->Deafening().Deafened())
        _currentState->Update();
    replaced_.clear();
}

void BotPlayerControl::Player_OnPuckOwn() { StartState(std::make_unique<BotStates::OwnPuck>()); }
void BotPlayerControl::Player_OnPuckLose() { StartState(std::make_unique<BotStates::FollowPuck>()); }
void BotPlayerControl::Player_OnGatesSet() { StartState(std::make_unique<BotStates::OnGates>()); }
void BotPlayerControl::Player_OnFieldSet() { StartState(std::make_unique<BotStates::FollowPuck>()); }

void BotPlayerControl::Game_OnMatchFinish()
{
    _activeMatch = false;
    if (_player->OwningPuck())
        _player->LosePuck();
}

void BotPlayerControl::StartState(std::unique_ptr<BotStates::BotControlState> state)
{
    if (_currentState) {
        _currentState->Break();
        replaced_.push_back(std::move(_currentState));
    }
    _currentState = std::move(state);
    _currentState->Start(*this);
}

HOCKEY_COMPONENT(BotPlayerControl, BotPlayerControl);
