#include "game/BullitMatch.h"

#include "control/BotPlayerControl.h"
#include "control/UserPlayerControl.h"
#include "game/BullitSpawnPoints.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {
constexpr float kThrowWait = 2.0f;
// Both sides together, so three attacks each.
constexpr std::int32_t kRegularAttacks = 6;
} // namespace

void BullitMatch::Initialize()
{
    Match::Initialize();
    // Each side attacks and keeps goal in turn, from the spawn point.
    Need(Player::User(), "the user's Player in the scene");
    Need(Player::Bot(), "the bot's Player in the scene");
    Need(UserPlayerControl::Instance(), "a UserPlayerControl in the scene");
    Need(BotPlayerControl::Instance(), "a BotPlayerControl in the scene");
    Need(BullitSpawnPoints::Instance(), "BullitSpawnPoints in the scene");
    // Comes after the checks because it dereferences these instances; it also gives the user the
    // first attack.
    SetBotOnGates();
}

bool BullitMatch::Decided(std::int32_t attacks, std::int32_t userScore, std::int32_t botScore)
{
    // An even count means both sides have had the same number of attacks. After 6 attacks 2:1 ends
    // the match and 2:2 goes on; a goal in the 7th waits for the reply, and 3:2 after the 8th ends
    // it.
    return attacks >= kRegularAttacks && attacks % 2 == 0 && userScore != botScore;
}

void BullitMatch::SetBotOnGates()
{
    _userTurn = true;
    Player& bot = *Player::Bot();
    bot.SetOnGates();
    bot.OnPuckLose.Remove(this, &BullitMatch::Bot_OnPuckLose);
    // The bot's control went off when it lost the puck in its own attack; it has to be on again to
    // keep goal. The user's is still on from keeping goal.
    BotPlayerControl::Instance()->SetEnabled(true);
    Player& user = *Player::User();
    user.SetOnField(true);
    user.OnPuckLose.Add(this, &BullitMatch::User_OnPuckLose);
    user.SetPosition(BullitSpawnPoints::Instance()->GetPoint(0));
}

void BullitMatch::SetUserOnGates()
{
    // The same steps as SetBotOnGates with the sides exchanged; each player listens for losing the
    // puck only while it attacks.
    _userTurn = false;
    Player& user = *Player::User();
    user.SetOnGates();
    user.OnPuckLose.Remove(this, &BullitMatch::User_OnPuckLose);
    UserPlayerControl::Instance()->SetEnabled(true);
    Player& bot = *Player::Bot();
    bot.SetOnField(true);
    bot.OnPuckLose.Add(this, &BullitMatch::Bot_OnPuckLose);
    bot.SetPosition(BullitSpawnPoints::Instance()->GetPoint(0));
}

void BullitMatch::User_OnPuckLose()
{
    UserPlayerControl::Instance()->SetEnabled(false);
    WaitForResult(*Player::User());
}

void BullitMatch::Bot_OnPuckLose()
{
    BotPlayerControl::Instance()->SetEnabled(false);
    WaitForResult(*Player::Bot());
}

void BullitMatch::WaitForResult(Player& attacker)
{
    // One shot per attack: the attacker may not take the puck back while the result is open.
    attacker.SetCanOwn(false);
    Puck& puck = *Puck::Instance();
    // The goal and the timer compete, and whichever comes first cancels the other, so one wait
    // leads to one NextTurn.
    puck.OnGates.Add(this, &BullitMatch::Puck_OnGates);
    // Unscaled, so that slow motion cannot stretch an attack.
    _puckWaiting = platform::Engine::Current()->Tweens().DelayedCall(
        puck.Object(), kThrowWait, [this] { OnPuckThrowTimer(); }, platform::TweenClock::Unscaled);
}

void BullitMatch::Puck_OnGates()
{
    Puck::Instance()->OnGates.Remove(this, &BullitMatch::Puck_OnGates);
    platform::Engine::Current()->Tweens().Kill(_puckWaiting);
    NextTurn(true);
}

void BullitMatch::OnPuckThrowTimer()
{
    Puck& puck = *Puck::Instance();
    puck.OnGates.Remove(this, &BullitMatch::Puck_OnGates);
    puck.ResetOnStartPosition(0.0f);
    NextTurn(false);
}

void BullitMatch::NextTurn(bool inGates)
{
    // Where the puck is as the attack ends: back at its start after a miss.
    const platform::Vector3 puck = Puck::Instance()->Transform().Position();
    using platform::Journal;
    platform::Engine::Current()->Journal().Record(
        "turn_end", {{"side", _userTurn ? "user" : "bot"},
                     {"in_gates", inGates},
                     {"puck", {Journal::Number(puck.x), Journal::Number(puck.y), Journal::Number(puck.z)}}});
    // Raised before the switch, while _userTurn still names the side that has just attacked.
    if (_userTurn)
        OnUserTurnEnd.Raise(inGates);
    else
        OnBotTurnEnd.Raise(inGates);
    // Counted before the check in SwitchTurn, so the attack that has just ended is included.
    ++_currentAttack;
    SwitchTurn();
}

void BullitMatch::SwitchTurn()
{
    if (Decided(_currentAttack, UserScore(), BotScore())) {
        FinishMatch();
        return;
    }
    // The side that has just attacked now goes on the gates.
    if (_userTurn)
        SetUserOnGates();
    else
        SetBotOnGates();
}
