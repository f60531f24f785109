#include "ui/MatchDisplay.h"

#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/Log.h"

namespace MatchDisplay {

Match* Current()
{
    const Game* game = Game::Instance();
    return game ? game->ActiveMatch() : nullptr;
}

Match* Required(const platform::Component& display)
{
    Match* match = Current();
    if (!match)
        display.Engine().Log().Error(display.Object().Path() + ": " + platform::ComponentRegistry::Instance().NameOf(display) +
                                     " is shown before the game has installed a match");
    return match;
}

} // namespace MatchDisplay
