#include "ui/MenuPanel.h"

#include "platform/core/SceneObject.h"
#include "tournament/Tournament.h"
#include "ui/SceneField.h"

HOCKEY_COMPONENT(MenuPanel, MenuPanel);

void MenuPanel::Describe(platform::TypeBuilder<MenuPanel>& type)
{
    type.Field("_tournamentBuyPanel", &MenuPanel::_tournamentBuyPanel)
        .Method("OnTournament_BtnClick", &MenuPanel::OnTournament_BtnClick)
        .Method("OnExitTournament_BtnClick", &MenuPanel::OnExitTournament_BtnClick);
}

void MenuPanel::OnTournament_BtnClick()
{
    if (Tournament::Info())
        Tournament::EnterTournament();
    else
        SceneField::Required(*this, _tournamentBuyPanel, "_tournamentBuyPanel").SetActive(true);
}

void MenuPanel::OnExitTournament_BtnClick() { Tournament::ExitTournament(); }
