#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/AnimatedUIPanel.h"

namespace platform {
class Text;
}
class Match;
class ShadowText;

// Switches the screens of a level: the start menus, the in-match panel with
// the joystick, and the result panels, whose buttons lead on to the next
// scene.
class UIController : public platform::Component {
public:
    static UIController* Instance() { return instance_.Get(); }

    // The first touch: menus away, in-match panel in.
    void StartMatch();
    // Every match end: the joystick goes, which also ends a touch in progress.
    void FinishMatch(const Match& match);
    // A tournament shoot-out begins in the same scene.
    void StartSecondMatch();
    // The tournament's result panels in a scene entered as a tournament
    // scene, the arcade ones otherwise.
    void ShowWinPanel();
    void ShowLosePanel();

    // Both result buttons: the tournament scene while the tournament goes
    // on, else the next arcade level.
    void OnWinPanel_BtnClick();
    void OnLosePanel_BtnClick();

    static void Describe(platform::TypeBuilder<UIController>& t);

protected:
    void OnCreate() override { instance_ = this; }
    void OnReady() override;

private:
    static void LoadNextScene();

    static inline platform::Ref<UIController> instance_;
    platform::Ref<AnimatedUIPanel> _classicMenu;
    platform::Ref<AnimatedUIPanel> _tournamentMenu;
    platform::Ref<ShadowText> _levelText;
    platform::Ref<platform::SceneObject> _tournamentButton;
    platform::Ref<AnimatedUIPanel> _gamePanel;
    platform::Ref<platform::SceneObject> _joystick;
    platform::Ref<platform::SceneObject> _finishMatchPanel;
    // Scene data only: nothing writes it.
    platform::Ref<platform::Text> _finishMatchText;
    platform::Ref<AnimatedUIPanel> _classicWin;
    platform::Ref<AnimatedUIPanel> _tournamentWin;
    platform::Ref<AnimatedUIPanel> _classicLose;
    platform::Ref<AnimatedUIPanel> _tournamentLose;
};
