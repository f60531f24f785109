#include "control/PlayerControl.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"
#include "rink/Player.h"

void PlayerControl::OnCreate()
{
    _player = Object().GetComponent<::Player>();
    if (!_player)
        throw platform::LoadError(Object().Path() + ": a player controller needs a Player on its object");
}
