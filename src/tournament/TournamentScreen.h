#pragma once
#include <string>
#include "platform/core/Component.h"
#include "tournament/Tournaments/MatchInfo.h"
#include "tournament/Tournaments/TournamentInfo.h"

class Tournament;

// What the tournament screens read from the tournament in progress. A
// screen in a scene without a Tournament is a scene error; one shown with no
// tournament to show logs which screen it was and gets none.
namespace TournamentScreen {

Tournament& Controller(const platform::Component& screen);
Tournaments::TournamentInfo* Info(const platform::Component& screen);
Tournaments::MatchInfo* Match(const platform::Component& screen);

// The name of the user's chosen team, and of the current opponent; their flags.
std::string UserTeamName();
std::string OpponentName();
std::string UserTeamFlag();
std::string OpponentFlag();
// The score of the user's match as the game counted it, the user's side
// first ("3:2" when a shoot-out decided a draw).
std::string MatchScore();

} // namespace TournamentScreen
