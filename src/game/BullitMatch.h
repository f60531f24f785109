#pragma once
#include <cstdint>
#include "game/Match.h"
#include "platform/core/Event.h"
#include "platform/tween/TweenScheduler.h"

class Player;

// The penalty shoot-out: the players take turns attacking the gates while
// the other keeps them, the user first. Six attacks, then sudden death in
// pairs; it ends only after an even number of attacks with the scores apart.
class BullitMatch : public Match {
public:
    ::MatchType MatchType() const override { return ::MatchType::Bullit; }
    void Initialize() override;

    // Whether a shoot-out with this many finished attacks and these scores is over.
    static bool Decided(std::int32_t attacks, std::int32_t userScore, std::int32_t botScore);

    // An attack ended; the argument tells whether it scored.
    static inline platform::Event<bool> OnUserTurnEnd;
    static inline platform::Event<bool> OnBotTurnEnd;

private:
    void SetBotOnGates();
    void SetUserOnGates();
    void User_OnPuckLose();
    void Bot_OnPuckLose();
    // The attacker let go: the attack waits for a goal or the throw timer.
    void WaitForResult(Player& attacker);
    void Puck_OnGates();
    void OnPuckThrowTimer();
    void NextTurn(bool inGates);
    void SwitchTurn();

    platform::TweenHandle _puckWaiting;
    bool _userTurn = false;
    std::int32_t _currentAttack = 0;
};
