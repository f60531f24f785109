#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Animator;
class CanvasGroup;
}

// A screen that animates in and out: its animator's opening state plays
// whenever the object is shown, and the opening clip's event lets the
// panel's buttons react; closing stops input at once (presses pass through
// to what lies below) and plays the "Close" state, whose event at its end
// hides the object. The object also carries the Animator and the CanvasGroup.
class AnimatedUIPanel : public platform::Component {
public:
    void Open();
    // Open() after delay seconds of unscaled time.
    void Open(float delay);
    // Only when shown: no input from now on, then the "Close" clip.
    void Close();

    // Called by the clips' animation events.
    void OnAnimationOpen();
    void OnAnimationClose();

    static void Describe(platform::TypeBuilder<AnimatedUIPanel>& type);

protected:
    void OnCreate() override;
    void OnEnabled() override;

private:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
};
