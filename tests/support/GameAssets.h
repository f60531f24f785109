#pragma once
#include "platform/engine/Engine.h"

// Engine settings that load the game's own scenes and templates.
inline platform::EngineSettings GameAssets()
{
    platform::EngineSettings settings;
    settings.assetsDir = HOCKEY_SOURCE_ASSETS;
    return settings;
}
