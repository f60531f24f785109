#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// The menu's switch between full motion and less of it (no shake, no flash
// at a goal); its label says which one plays and follows every change.
class MotionToggle : public platform::Component {
public:
    // The button's handler: less motion when full, full when less.
    void OnMotion_BtnClick();
    void MotionSetting_OnMotionChange(bool reduced);

    static void Describe(platform::TypeBuilder<MotionToggle>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Ref<platform::Text> _label;
    std::string _fullText = "MOTION ON";
    std::string _reducedText = "LESS MOTION";
};
