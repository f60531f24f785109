#pragma once
#include "control/BotStates/FollowPuck.h"
#include "control/BotStates/OnGates.h"
#include "control/BotStates/OwnPuck.h"
#include "control/PlayerControl.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// The bot's controller: picks the bot state from the player's ownership and
// placement events and runs it every frame while a match is on, the bot is
// not stunned and the component is enabled (Enabled is the component's flag;
// the shoot-out clears it while an attack of the bot waits for its result).
class BotPlayerControl : public PlayerControl {
public:
    static BotPlayerControl* Instance() { return instance_.Get(); }

    static void Describe(platform::TypeBuilder<BotPlayerControl>& t) { t.Inherit<PlayerControl>(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Player_OnPuckOwn();
    void Player_OnPuckLose();
    void Player_OnGatesSet();
    void Player_OnFieldSet();
    void Game_OnMatchStart() { _activeMatch = true; }
    void Game_OnMatchFinish();
    void StartState(BotStates::BotControlState& state);

    static inline platform::Ref<BotPlayerControl> instance_;
    // One of each state, started afresh each time the bot enters it, so a
    // change of state costs no allocation; a state replaced during its own
    // update (a shot ends OwnPuck) is still there when the update returns.
    BotStates::FollowPuck followPuck_;
    BotStates::OwnPuck ownPuck_;
    BotStates::OnGates onGates_;
    BotStates::BotControlState* _currentState = nullptr;
    bool _activeMatch = false;
};
