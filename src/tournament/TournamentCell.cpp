/*
 * Shows one team of the group in its cell by swapping the empty panel for the team panel and
 * writing the team's name and score into it.
 */
#include "tournament/TournamentCell.h"

#include <string>
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentScreen.h"

HOCKEY_COMPONENT(TournamentCell, TournamentCell);

void TournamentCell::Describe(platform::TypeBuilder<TournamentCell>& type)
{
    type.Field("_emptyPanel", &TournamentCell::_emptyPanel)
        .Field("_teamPanel", &TournamentCell::_teamPanel)
        .Field("_teamName", &TournamentCell::_teamName)
        .Field("_teamScore", &TournamentCell::_teamScore);
}

// Ids in the team list start at 0 as well, so looking the user's record up by its own id could
// show another team's name. Nothing here switches back to the empty panel.
void TournamentCell::SetTeam(const Tournaments::TeamInfo& team)
{
    platform::SceneField::Required(*this, _emptyPanel, "_emptyPanel").SetActive(false);
    platform::SceneField::Required(*this, _teamPanel, "_teamPanel").SetActive(true);
    // Id 0 is the user's own record, shown with the chosen team's name.
    const std::string name =
        team.Id() == 0 ? TournamentScreen::UserTeamName() : TournamentScreen::Controller(*this).GetTeamName(team.Id());
    platform::SceneField::Required(*this, _teamName, "_teamName").SetContent(name);
    platform::SceneField::Required(*this, _teamScore, "_teamScore").SetContent(std::to_string(team.Score()));
}
