/*
 * Fills the first block of cells with the teams of the tournament in progress, in the order the
 * group holds them, and hides the other blocks. Without a tournament it neither hides nor fills
 * anything.
 */
#include "tournament/TournamentPanel.h"

#include <algorithm>
#include "platform/core/SceneObject.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentCell.h"
#include "tournament/TournamentScreen.h"

HOCKEY_COMPONENT(TournamentPanel, TournamentPanel);

void TournamentPanel::Describe(platform::TypeBuilder<TournamentPanel>& type)
{
    type.Field("_groups", &TournamentPanel::_groups)
        .Method("OnStart_BtnClick", &TournamentPanel::OnStart_BtnClick)
        .Method("OnBack_BtnClick", &TournamentPanel::OnBack_BtnClick);
}

void TournamentPanel::OnReady()
{
    const Tournaments::TournamentInfo* info = TournamentScreen::Info(*this);
    if (!info || _groups.empty())
        return;
    for (std::size_t block = 1; block < _groups.size(); ++block)
        if (platform::Transform* hidden = _groups[block].Get())
            hidden->Object().SetActive(false);
    platform::Transform* first = _groups.front().Get();
    if (!first)
        return;
    // A block with more cells than the group has teams fills the first ones.
    const std::vector<TournamentCell*> cells = first->Object().GetComponentsInChildren<TournamentCell>();
    const auto& teams = info->TeamsInGroup();
    // The shorter list sets the limit: with 8 cells and 6 teams, cells 0 to 5 are filled and the
    // last two stay untouched.
    for (std::size_t j = 0; j < std::min(cells.size(), teams.size()); ++j)
        cells[j]->SetTeam(teams[j]);
}

void TournamentPanel::OnStart_BtnClick() { Tournament::EnterTournament(); }

// Hides just this panel; the tournament is not changed.
void TournamentPanel::OnBack_BtnClick() { Object().SetActive(false); }
