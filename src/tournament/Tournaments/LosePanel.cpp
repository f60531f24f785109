#include "tournament/Tournaments/LosePanel.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "tournament/TournamentScreen.h"

HOCKEY_COMPONENT(Tournaments::LosePanel, TournamentLosePanel);

namespace Tournaments {

void LosePanel::Describe(platform::TypeBuilder<LosePanel>& type)
{
    type.Field("_team1Text", &LosePanel::_team1Text)
        .Field("_team2Text", &LosePanel::_team2Text)
        .Field("_scoreText", &LosePanel::_scoreText);
}

// A lost tournament has been deleted from the store, but its record stays
// for the rest of the scene.
void LosePanel::OnReady()
{
    if (!TournamentScreen::Match(*this))
        return;
    platform::SceneField::Required(*this, _team1Text, "_team1Text").SetContent(TournamentScreen::UserTeamName());
    platform::SceneField::Required(*this, _team2Text, "_team2Text").SetContent(TournamentScreen::OpponentName());
    platform::SceneField::Required(*this, _scoreText, "_scoreText").SetContent(TournamentScreen::MatchScore());
}

} // namespace Tournaments
