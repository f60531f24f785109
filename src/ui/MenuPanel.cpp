#include "ui/MenuPanel.h"

#include "game/MotionSetting.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "tournament/Tournament.h"

HOCKEY_COMPONENT(MenuPanel, MenuPanel);

void MenuPanel::Describe(platform::TypeBuilder<MenuPanel>& type)
{
    type.Field("_tournamentBuyPanel", &MenuPanel::_tournamentBuyPanel)
        .Field("_motionLabel", &MenuPanel::_motionLabel)
        .Method("OnTournament_BtnClick", &MenuPanel::OnTournament_BtnClick)
        .Method("OnExitTournament_BtnClick", &MenuPanel::OnExitTournament_BtnClick)
        .Method("OnMotion_BtnClick", &MenuPanel::OnMotion_BtnClick);
}

void MenuPanel::OnEnabled() { ShowMotion(); }

void MenuPanel::OnTournament_BtnClick()
{
    if (Tournament::Info())
        Tournament::EnterTournament();
    else
        platform::SceneField::Required(*this, _tournamentBuyPanel, "_tournamentBuyPanel").SetActive(true);
}

void MenuPanel::OnExitTournament_BtnClick() { Tournament::ExitTournament(); }

void MenuPanel::OnMotion_BtnClick()
{
    MotionSetting::SetReduced(!MotionSetting::Reduced());
    ShowMotion();
}

void MenuPanel::ShowMotion()
{
    if (platform::Text* label = _motionLabel.Get())
        label->SetContent(MotionSetting::Reduced() ? "LESS MOTION" : "MOTION ON");
}
