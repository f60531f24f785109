#include "game/MotionSetting.h"

#include "game/KeySave.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"

bool MotionSetting::Reduced()
{
    platform::Engine* engine = platform::Engine::Current();
    if (!engine || !engine->Store().HasKey(KeySave::reducedMotion))
        return systemReduced_;
    return engine->Store().GetInt(KeySave::reducedMotion, 0) != 0;
}

void MotionSetting::SetReduced(bool reduced)
{
    platform::Engine::Current()->Store().SetInt(KeySave::reducedMotion, reduced ? 1 : 0);
}
