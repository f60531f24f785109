/*
 * Fills the group screen once, when it becomes ready. The names of the coming match are set at any
 * stage; the table follows only while group matches remain, and the standings are sorted first
 * because a row's index is taken as the team's place.
 */
#include "tournament/TourGroupPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "tournament/TeamGroupPanel.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentScreen.h"

HOCKEY_COMPONENT(TourGroupPanel, TourGroupPanel);

void TourGroupPanel::Describe(platform::TypeBuilder<TourGroupPanel>& type)
{
    type.Field("teams", &TourGroupPanel::teams)
        .Field("_groupPanel", &TourGroupPanel::_groupPanel)
        .Field("_nextMatchTeam1", &TourGroupPanel::_nextMatchTeam1)
        .Field("_nextMatchTeam2", &TourGroupPanel::_nextMatchTeam2);
}

void TourGroupPanel::OnReady()
{
    Tournaments::TournamentInfo* info = TournamentScreen::Info(*this);
    if (!info || !TournamentScreen::Match(*this))
        return;
    platform::SceneField::Required(*this, _nextMatchTeam1, "_nextMatchTeam1").SetContent(TournamentScreen::UserTeamName());
    platform::SceneField::Required(*this, _nextMatchTeam2, "_nextMatchTeam2").SetContent(TournamentScreen::OpponentName());

    const std::int32_t played = info->UserMatchesPlayed();
    const std::int32_t groupSize = std::int32_t(info->TeamsInGroup().size());
    // Each team meets the others once: in a group of 4 the user has 3 group matches, so from 3
    // played on the table is hidden.
    if (played >= groupSize - 1) {
        platform::SceneField::Required(*this, _groupPanel, "_groupPanel").SetActive(false);
        return;
    }
    // The group stays sorted: the controller's own stable sort builds on this order.
    Tournament::SortStandings();
    // With 6 rows, a group of 4 and 2 playoff places, rows 0 and 1 count as qualified, rows 2 and
    // 3 do not, and rows 4 and 5 are switched off.
    for (std::size_t row = 0; row < teams.size(); ++row) {
        TeamGroupPanel& panel = platform::SceneField::Required(*this, teams[row], "teams");
        if (row < std::size_t(groupSize))
            panel.SetTeam(info->TeamsInGroup()[row], std::int32_t(row) < info->TeamsToPlayoff(), played);
        else
            panel.Object().SetActive(false);
    }
}
