#include "ui/AnimatedUIPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/services/Journal.h"
#include "platform/tween/TweenScheduler.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"

HOCKEY_COMPONENT(AnimatedUIPanel, AnimatedUIPanel);

namespace {
const std::string kCloseState = "Close";
}

void AnimatedUIPanel::Describe(platform::TypeBuilder<AnimatedUIPanel>& type)
{
    type.Method("Open", static_cast<void (AnimatedUIPanel::*)()>(&AnimatedUIPanel::Open))
        .Method("Close", &AnimatedUIPanel::Close)
        .Method("OnAnimationOpen", &AnimatedUIPanel::OnAnimationOpen)
        .Method("OnAnimationClose", &AnimatedUIPanel::OnAnimationClose);
}

void AnimatedUIPanel::OnCreate()
{
    _animator = platform::SceneField::Need(*this, GetComponent<platform::Animator>(), "an Animator on its object");
    _canvasGroup =
        platform::SceneField::Need(*this, GetComponent<platform::CanvasGroup>(), "a CanvasGroup on its object");
    if (!_animator->HasState(kCloseState))
        platform::SceneField::Missing(*this, "a \"Close\" state in its Animator");
}

// Showing the object is what opens a panel, whoever shows it; a shown panel
// takes the presses that land on it.
void AnimatedUIPanel::OnEnabled()
{
    _canvasGroup->SetBlocksRaycasts(true);
    Engine().Journal().Record("panel_opened", {{"name", Object().Name()}});
}

void AnimatedUIPanel::Open() { Object().SetActive(true); }

void AnimatedUIPanel::Open(float delay)
{
    Engine().Tweens().DelayedCall(
        Object(), delay,
        [panel = platform::Ref<AnimatedUIPanel>(this)] {
            if (AnimatedUIPanel* shown = panel.Get())
                shown->Open();
        },
        platform::TweenClock::Unscaled);
}

void AnimatedUIPanel::Close()
{
    if (!Object().ActiveSelf())
        return;
    // A press while it slides away belongs to what lies below (the joystick
    // after the starting tap), not to a button passing under the finger.
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);
    _animator->Play(kCloseState);
}

void AnimatedUIPanel::OnAnimationOpen() { _canvasGroup->SetInteractable(true); }

void AnimatedUIPanel::OnAnimationClose() { Object().SetActive(false); }
