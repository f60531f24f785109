#include "game/CoinsMultiplierMatch.h"

#include "camera/PuckActionCamera.h"
#include "control/UserPlayerControl.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "rink/Player.h"
#include "rink/Puck.h"

void CoinsMultiplierMatch::Initialize()
{
    Match::Initialize();
    Player& user = Need(Player::User(), "the user's Player in the scene");
    user.SetOnField(false);
    user.OnPuckLose.Add(this, &CoinsMultiplierMatch::User_OnPuckLose);
    user.OnPuckOwn.Add(this, &CoinsMultiplierMatch::User_OnPuckOwn);
    Need(UserPlayerControl::Instance(), "a UserPlayerControl in the scene").SetCanSlowTime(false);
    Need(Puck::Instance()->Object().GetComponent<PuckActionCamera>(), "a PuckActionCamera on the Puck").SetEnabled(false);
}

void CoinsMultiplierMatch::Update() { CountDown(_timer, platform::Engine::Current()->Clock().FrameTime()); }

void CoinsMultiplierMatch::User_OnPuckLose()
{
    // The wait uses scaled time like the match clock, so at half speed it lasts 3 real seconds.
    _returnPuckTween = platform::Engine::Current()->Tweens().DelayedCall(
        Puck::Instance()->Object(), 1.5f, [this] { ReturnPuck(); }, platform::TweenClock::Scaled);
}

// Without this, a puck re-caught in time would still jump back to its start.
void CoinsMultiplierMatch::User_OnPuckOwn() { platform::Engine::Current()->Tweens().Kill(_returnPuckTween); }

void CoinsMultiplierMatch::ReturnPuck() { Puck::Instance()->ResetOnStartPosition(0.0f); }
