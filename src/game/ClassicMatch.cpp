#include "game/ClassicMatch.h"

#include "platform/engine/Engine.h"
#include "rink/Player.h"

void ClassicMatch::Initialize()
{
    Match::Initialize();
    if (Player* user = Player::User())
        user->SetOnField(true);
    if (Player* bot = Player::Bot())
        bot->SetOnField(true);
}

void ClassicMatch::Update() { CountDown(_timer, platform::Engine::Current()->Clock().UnscaledFrameTime()); }
