#include "game/TutorialMatch.h"

#include "rink/Player.h"
#include "rink/Puck.h"

void TutorialMatch::Initialize()
{
    Match::Initialize();
    if (Player* user = Player::User())
        user->SetOnField(true);
    // Never removed: the match and the puck end with the scene.
    Puck::Instance()->OnGates.Add(this, &TutorialMatch::Instance_OnGates);
}
