/*
 * Looks up the Player on its own object at creation, for the subclasses to drive.
 */
#include "control/PlayerControl.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "rink/Player.h"

void PlayerControl::OnCreate()
{
    _player = platform::SceneField::Need(*this, Object().GetComponent<::Player>(), "a Player on its object");
}
