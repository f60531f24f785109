#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// Turns the saved level counter into the level scene to load, cycling through
// the level scenes after the last one; also loads the tournament scene. The
// loader scene holds one, which loads the current level when first active.
class LevelLoader : public platform::Component {
public:
    // Class-wide build layout: the loader before the levels, "Tournament" after.
    static inline std::int32_t _scenesBeforeLevels = 1;
    static inline std::int32_t _scenesAfterLevels = 1;
    // Leading level scenes that play only once.
    static inline std::int32_t _dontRepeatLevels = 0;

    static void LoadLevel();
    static void LoadTournamentLevel();
    static void LoadCurrentLevel();
    // The build index LoadLevel picks for a stored level in a build of sceneCount scenes.
    static int LevelSceneIndex(std::int32_t storedLevel, int sceneCount);

    static void Describe(platform::TypeBuilder<LevelLoader>&) {}

protected:
    void OnReady() override;
};
