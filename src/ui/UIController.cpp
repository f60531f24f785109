#include "ui/UIController.h"

#include "tournament/Tournament.h"

void UIController::Describe(platform::TypeBuilder<UIController>& t)
{
    t.Field("_classicMenu", &UIController::_classicMenu);
    t.Field("_tournamentMenu", &UIController::_tournamentMenu);
    t.Field("_gamePanel", &UIController::_gamePanel);
    t.Field("_joystick", &UIController::_joystick);
    t.Field("_finishMatchPanel", &UIController::_finishMatchPanel);
    t.Field("_classicWin", &UIController::_classicWin);
    t.Field("_tournamentWin", &UIController::_tournamentWin);
    t.Field("_classicLose", &UIController::_classicLose);
    t.Field("_tournamentLose", &UIController::_tournamentLose);
}

void UIController::StartMatch()
{
    _classicMenu->Close();
    _tournamentMenu->Close();
    _gamePanel->Open();
}

void UIController::FinishMatch(const Match&) { _joystick->SetActive(false); }

void UIController::StartSecondMatch()
{
    _joystick->SetActive(true);
    _finishMatchPanel->SetActive(false);
}

void UIController::ShowWinPanel() { (Tournament::ActiveScene ? _tournamentWin : _classicWin)->Open(); }

void UIController::ShowLosePanel() { (Tournament::ActiveScene ? _tournamentLose : _classicLose)->Open(); }

HOCKEY_COMPONENT(UIController, UIController);
