/*
 * Fills one table row from a team's record. Name and flag are looked up by id in the tournament
 * controller, while the points come from the record itself; the mark and the background colour
 * follow from the record's id and the arguments.
 */
#include "tournament/TeamGroupPanel.h"

#include <string>
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentScreen.h"

HOCKEY_COMPONENT(TeamGroupPanel, TeamGroupPanel);

namespace {
// 200 / 255 of a full channel.
const platform::Color kInPlayoff{0.0f, 0.78431374f, 0.0f, 1.0f};
const platform::Color kOut{0.78431374f, 0.0f, 0.0f, 1.0f};
}

void TeamGroupPanel::Describe(platform::TypeBuilder<TeamGroupPanel>& type)
{
    type.Field("_background", &TeamGroupPanel::_background)
        .Field("_teamName", &TeamGroupPanel::_teamName)
        .Field("_teamFlag", &TeamGroupPanel::_teamFlag)
        .Field("_teamScore", &TeamGroupPanel::_teamScore)
        .Field("_userMark", &TeamGroupPanel::_userMark);
}

void TeamGroupPanel::SetTeam(const Tournaments::TeamInfo& team, bool includeInPlayoff, std::int32_t matchId)
{
    const Tournament& tournament = TournamentScreen::Controller(*this);
    // The user's record stands for the chosen team.
    const std::int32_t id = team.Id() < 1 ? Tournament::Info()->UserTeamId() : team.Id();
    // Name and flag use the replaced id, but the mark below tests the record's own. If the user
    // chose team 7, the record with id 0 shows the name and flag of team 7 and still gets the
    // mark.
    platform::SceneField::Required(*this, _teamName, "_teamName").SetContent(tournament.GetTeamName(id));
    platform::SceneField::Required(*this, _teamFlag, "_teamFlag").SetSprite(tournament.GetTeamFlag(id));
    platform::SceneField::Required(*this, _teamScore, "_teamScore").SetContent(std::to_string(team.Score()));
    if (platform::SceneObject* mark = _userMark.Get())
        mark->SetActive(team.Id() < 1);
    // Before the first match the places say nothing yet: the scene's colour stays.
    if (matchId >= 1)
        platform::SceneField::Required(*this, _background, "_background").SetColor(includeInPlayoff ? kInPlayoff : kOut);
}
