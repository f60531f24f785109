/*
 * Each frame shows the tap hint exactly when none of the listed objects is active; unset entries
 * count as inactive, so an empty list leaves it showing.
 */
#include "ui/TapHintSwitch.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"

HOCKEY_COMPONENT(TapHintSwitch, TapHintSwitch);

void TapHintSwitch::Describe(platform::TypeBuilder<TapHintSwitch>& type)
{
    type.Field("_tapHint", &TapHintSwitch::_tapHint).Field("_hints", &TapHintSwitch::_hints);
}

void TapHintSwitch::OnFrame()
{
    bool hinting = false;
    for (const auto& hint : _hints)
        hinting = hinting || (hint.Get() && hint.Get()->ActiveSelf());
    platform::SceneObject& tapHint = platform::SceneField::Required(*this, _tapHint, "_tapHint");
    // Switches only on a mismatch, so a steady state makes no call.
    if (tapHint.ActiveSelf() == hinting)
        tapHint.SetActive(!hinting);
}
