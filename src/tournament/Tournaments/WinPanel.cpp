/*
 * Fills the win panel in one of two forms, chosen by whether the match just won was the last of
 * the tournament. It depends on the match having been counted already: run earlier, a won final
 * would still look like an ordinary win. Without a tournament or a current match, the panel stays
 * as the scene set it up.
 */
#include "tournament/Tournaments/WinPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "tournament/TournamentScreen.h"

HOCKEY_COMPONENT(Tournaments::WinPanel, TournamentWinPanel);

namespace Tournaments {

void WinPanel::Describe(platform::TypeBuilder<WinPanel>& type)
{
    type.Field("_simpleWin", &WinPanel::_simpleWin)
        .Field("_simpleWinTeam1Text", &WinPanel::_simpleWinTeam1Text)
        .Field("_simpleWinTeam2Text", &WinPanel::_simpleWinTeam2Text)
        .Field("_simpleWinScoreText", &WinPanel::_simpleWinScoreText)
        .Field("_totalWin", &WinPanel::_totalWin)
        .Field("_totalWinTeamText", &WinPanel::_totalWinTeamText);
}

void WinPanel::OnReady()
{
    // After a won tournament its record stays for the rest of the scene.
    const TournamentInfo* info = TournamentScreen::Info(*this);
    if (!info || !TournamentScreen::Match(*this))
        return;
    // The two list sizes add up to the number of matches in a full run: 4 group teams and 2
    // playoff teams make 6, reached only once the final is counted.
    const bool total = std::int32_t(info->TeamsInGroup().size() + info->PlayoffTeams().size()) ==
                       info->UserMatchesPlayed();
    platform::SceneField::Required(*this, _simpleWin, "_simpleWin").SetActive(!total);
    platform::SceneField::Required(*this, _totalWin, "_totalWin").SetActive(total);
    if (total) {
        platform::SceneField::Required(*this, _totalWinTeamText, "_totalWinTeamText").SetContent(TournamentScreen::UserTeamName());
        return;
    }
    platform::SceneField::Required(*this, _simpleWinTeam1Text, "_simpleWinTeam1Text").SetContent(TournamentScreen::UserTeamName());
    platform::SceneField::Required(*this, _simpleWinTeam2Text, "_simpleWinTeam2Text").SetContent(TournamentScreen::OpponentName());
    platform::SceneField::Required(*this, _simpleWinScoreText, "_simpleWinScoreText").SetContent(TournamentScreen::MatchScore());
}

} // namespace Tournaments
