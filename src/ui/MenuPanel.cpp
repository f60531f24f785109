/*
 * Handles the clicks of the tournament buttons, which are registered by name in Describe. Entering
 * depends on whether tournament info exists at the moment of the click: if so the tournament is
 * entered, else the buy panel opens.
 */
#include "ui/MenuPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "tournament/Tournament.h"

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
        platform::SceneField::Required(*this, _tournamentBuyPanel, "_tournamentBuyPanel").SetActive(true);
}

void MenuPanel::OnExitTournament_BtnClick() { Tournament::ExitTournament(); }
