#include "tournament/TournamentScreen.h"

#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneField.h"
#include "platform/services/Log.h"
#include "tournament/Tournament.h"

namespace TournamentScreen {
namespace {

template <typename T>
T* Checked(const platform::Component& screen, T* found, const char* missing)
{
    if (!found)
        platform::Engine::Current()->Log().Error(screen.Object().Path() + ": " + platform::ComponentRegistry::Instance().NameOf(screen) + " is shown " +
                                                 missing);
    return found;
}

} // namespace

Tournament& Controller(const platform::Component& screen)
{
    return platform::SceneField::Need(screen, Tournament::Instance(), "a Tournament in the scene");
}

Tournaments::TournamentInfo* Info(const platform::Component& screen)
{
    // Called for its check alone, so a scene without a Tournament is reported before the record is
    // looked at.
    Controller(screen);
    return Checked(screen, Tournament::Info(), "without a tournament");
}

Tournaments::MatchInfo* Match(const platform::Component& screen)
{
    // Info goes first so that a missing tournament logs one message, not another for the match.
    return Info(screen) ? Checked(screen, Tournament::MatchInfo(), "without a tournament match") : nullptr;
}

std::string UserTeamName() { return Tournament::Instance()->GetTeamName(Tournament::Info()->UserTeamId()); }

std::string OpponentName() { return Tournament::Instance()->GetTeamName(Tournament::MatchInfo()->TeamId2()); }

std::string UserTeamFlag() { return Tournament::Instance()->GetTeamFlag(Tournament::Info()->UserTeamId()); }

std::string OpponentFlag() { return Tournament::Instance()->GetTeamFlag(Tournament::MatchInfo()->TeamId2()); }

// MatchInfo holds points out of 3, not goals, so the score comes from Game.
std::string MatchScore()
{
    const Game& game = *Game::Instance();
    return std::to_string(game.UserTotalScore()) + ":" + std::to_string(game.BotTotalScore());
}

} // namespace TournamentScreen
