#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/AnimatedUIPanel.h"

class Match;

// Switches the screens of a level: the start menus, the in-match panel with
// the joystick, and the result panels.
class UIController : public platform::Component {
public:
    static UIController* Instance() { return instance_.Get(); }

    // The first touch: menus away, in-match panel in.
    void StartMatch();
    // Every match end: the joystick goes, which also ends a touch in progress.
    void FinishMatch(const Match& match);
    // A tournament shoot-out begins in the same scene.
    void StartSecondMatch();
    void ShowWinPanel();
    void ShowLosePanel();

    static void Describe(platform::TypeBuilder<UIController>& t);

protected:
    void OnCreate() override { instance_ = this; }

private:
    static inline platform::Ref<UIController> instance_;
    platform::Ref<AnimatedUIPanel> _classicMenu;
    platform::Ref<AnimatedUIPanel> _tournamentMenu;
    platform::Ref<AnimatedUIPanel> _gamePanel;
    platform::Ref<platform::SceneObject> _joystick;
    platform::Ref<platform::SceneObject> _finishMatchPanel;
    platform::Ref<AnimatedUIPanel> _classicWin;
    platform::Ref<AnimatedUIPanel> _tournamentWin;
    platform::Ref<AnimatedUIPanel> _classicLose;
    platform::Ref<AnimatedUIPanel> _tournamentLose;
};
