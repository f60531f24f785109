#include "ui/MotionToggle.h"

#include "game/MotionSetting.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(MotionToggle, MotionToggle);

void MotionToggle::Describe(platform::TypeBuilder<MotionToggle>& t)
{
    t.Field("_label", &MotionToggle::_label)
        .Field("_fullText", &MotionToggle::_fullText)
        .Field("_reducedText", &MotionToggle::_reducedText)
        .Method("OnMotion_BtnClick", &MotionToggle::OnMotion_BtnClick);
}

void MotionToggle::OnEnabled()
{
    MotionSetting::OnMotionChange.Add(this, &MotionToggle::MotionSetting_OnMotionChange);
    MotionSetting_OnMotionChange(MotionSetting::Reduced());
}

void MotionToggle::OnDisabled()
{
    MotionSetting::OnMotionChange.Remove(this, &MotionToggle::MotionSetting_OnMotionChange);
}

void MotionToggle::OnMotion_BtnClick() { MotionSetting::SetReduced(!MotionSetting::Reduced()); }

void MotionToggle::MotionSetting_OnMotionChange(bool reduced)
{
    if (platform::Text* label = _label.Get())
        label->SetContent(reduced ? _reducedText : _fullText);
}
