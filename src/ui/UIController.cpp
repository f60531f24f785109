/*
 * Turns the phases of a level into panels being opened, closed or switched on and off. OnReady
 * picks the start menu, StartMatch swaps the menus for the in-match panel, FinishMatch and
 * StartSecondMatch take the joystick away and bring it back, and the win and lose calls open a
 * result panel whose button loads the next scene. Two tournament flags steer this: ActiveScene
 * picks the result panel, while Active picks the start menu and the next scene.
 */
#include "ui/UIController.h"

#include <string>
#include "game/Game.h"
#include "game/LevelLoader.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "tournament/Tournament.h"
#include "ui/ShadowText.h"

void UIController::Describe(platform::TypeBuilder<UIController>& t)
{
    t.Field("_classicMenu", &UIController::_classicMenu);
    t.Field("_tournamentMenu", &UIController::_tournamentMenu);
    t.Field("_levelText", &UIController::_levelText);
    t.Field("_tournamentButton", &UIController::_tournamentButton);
    t.Field("_gamePanel", &UIController::_gamePanel);
    t.Field("_joystick", &UIController::_joystick);
    t.Field("_finishMatchPanel", &UIController::_finishMatchPanel);
    t.Field("_finishMatchText", &UIController::_finishMatchText);
    t.Field("_classicWin", &UIController::_classicWin);
    t.Field("_tournamentWin", &UIController::_tournamentWin);
    t.Field("_classicLose", &UIController::_classicLose);
    t.Field("_tournamentLose", &UIController::_tournamentLose);
    t.Method("OnWinPanel_BtnClick", &UIController::OnWinPanel_BtnClick);
    t.Method("OnLosePanel_BtnClick", &UIController::OnLosePanel_BtnClick);
}

void UIController::OnReady()
{
    // Both lines test the same flag with opposite sense, so exactly one start menu is left active.
    platform::SceneField::Required(*this, _classicMenu, "_classicMenu").Object().SetActive(!Tournament::Active);
    platform::SceneField::Required(*this, _tournamentMenu, "_tournamentMenu").Object().SetActive(Tournament::Active);
    // A scene without the arcade menu's caption or button (a bare tournament
    // scene) leaves them unset.
    const std::int32_t level = platform::SceneField::Need(*this, Game::Instance(), "a Game in the scene").Level();
    if (ShadowText* caption = _levelText.Get())
        caption->SetText("LEVEL " + std::to_string(level));
    // The tournament is offered from the second level on.
    if (platform::SceneObject* button = _tournamentButton.Get())
        button->SetActive(level > 1);
}

void UIController::StartMatch()
{
    // Closes both menus without asking which one OnReady left active, so both references are
    // demanded whichever mode is played.
    platform::SceneField::Required(*this, _classicMenu, "_classicMenu").Close();
    platform::SceneField::Required(*this, _tournamentMenu, "_tournamentMenu").Close();
    platform::SceneField::Required(*this, _gamePanel, "_gamePanel").Open();
}

void UIController::FinishMatch(const Match&) { platform::SceneField::Required(*this, _joystick, "_joystick").SetActive(false); }

void UIController::StartSecondMatch()
{
    // Undoes FinishMatch, without which the second match would have no joystick.
    platform::SceneField::Required(*this, _joystick, "_joystick").SetActive(true);
    platform::SceneField::Required(*this, _finishMatchPanel, "_finishMatchPanel").SetActive(false);
}

void UIController::ShowWinPanel()
{
    // Tests how the scene was entered, not whether the tournament still runs: Active may be down
    // after the last match, and that result still belongs on a tournament panel.
    if (Tournament::ActiveScene)
        platform::SceneField::Required(*this, _tournamentWin, "_tournamentWin").Open();
    else
        platform::SceneField::Required(*this, _classicWin, "_classicWin").Open();
}

void UIController::ShowLosePanel()
{
    if (Tournament::ActiveScene)
        platform::SceneField::Required(*this, _tournamentLose, "_tournamentLose").Open();
    else
        platform::SceneField::Required(*this, _classicLose, "_classicLose").Open();
}

// Win and loss lead on alike; the result plays no part in choosing the scene.
void UIController::OnWinPanel_BtnClick() { LoadNextScene(); }

void UIController::OnLosePanel_BtnClick() { LoadNextScene(); }

// After the tournament's last match its flag is down, so the button leads
// back to the arcade level.
void UIController::LoadNextScene()
{
    if (Tournament::Active)
        LevelLoader::LoadTournamentLevel();
    else
        LevelLoader::LoadLevel();
}

HOCKEY_COMPONENT(UIController, UIController);
