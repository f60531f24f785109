#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// The match clock on the in-match panel: ":" and the seconds left, rounded
// to whole seconds and written with at least two digits (":09"), on every
// clock step of the match installed when the panel was shown.
class TimerPanel : public platform::Component {
public:
    void ActiveMatch_OnTimerUpdate(float time);

    static void Describe(platform::TypeBuilder<TimerPanel>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Ref<platform::Text> _timerText;
};
