#include "ui/SideNames.h"

#include "tournament/Tournament.h"
#include "tournament/TournamentScreen.h"

namespace SideNames {

// A tournament flag without a tournament match to name has been logged by
// the lookup; the sides then keep their arcade names.
std::string User(const platform::Component& display)
{
    return Tournament::Active && TournamentScreen::Match(display) ? TournamentScreen::UserTeamName() : "You";
}

std::string Bot(const platform::Component& display)
{
    return Tournament::Active && TournamentScreen::Match(display) ? TournamentScreen::OpponentName() : "Bot";
}

std::string UserFlag(const platform::Component& display)
{
    return Tournament::Active && TournamentScreen::Match(display) ? TournamentScreen::UserTeamFlag() : "";
}

std::string BotFlag(const platform::Component& display)
{
    return Tournament::Active && TournamentScreen::Match(display) ? TournamentScreen::OpponentFlag() : "";
}

} // namespace SideNames
