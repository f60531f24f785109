#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// Beside an effect that flashes (the bright burst of a goal): the effect
// plays only with full motion, and stays dark while less is asked for.
class FullMotionOnly : public platform::Component {
public:
    void MotionSetting_OnMotionChange(bool reduced);

    static void Describe(platform::TypeBuilder<FullMotionOnly>&) {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};
