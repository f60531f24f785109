#include "rink/FullMotionOnly.h"

#include "game/MotionSetting.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"

HOCKEY_COMPONENT(FullMotionOnly, FullMotionOnly);

void FullMotionOnly::OnEnabled()
{
    MotionSetting::OnMotionChange.Add(this, &FullMotionOnly::MotionSetting_OnMotionChange);
    MotionSetting_OnMotionChange(MotionSetting::Reduced());
}

void FullMotionOnly::OnDisabled()
{
    MotionSetting::OnMotionChange.Remove(this, &FullMotionOnly::MotionSetting_OnMotionChange);
}

void FullMotionOnly::MotionSetting_OnMotionChange(bool reduced)
{
    if (auto* effect = Object().GetComponent<platform::ParticleEffect>())
        effect->SetEnabled(!reduced);
}
