#pragma once
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// Keeps the menu's "TAP TO PLAY" out of the way of the tutorial's hints:
// hidden while any of them shows, back when none does. Outside the first
// level the hints never show, and the tap hint stays.
class TapHintSwitch : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<TapHintSwitch>& type);

protected:
    void OnFrame() override;

private:
    platform::Ref<platform::SceneObject> _tapHint;
    std::vector<platform::Ref<platform::SceneObject>> _hints;
};
