#include "game/LevelLoader.h"

#include <algorithm>
#include "game/KeySave.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"

HOCKEY_COMPONENT(LevelLoader, LevelLoader);

namespace {
platform::SceneManager& Scenes() { return platform::Engine::Current()->Scenes(); }
} // namespace

int LevelLoader::LevelSceneIndex(std::int32_t storedLevel, int sceneCount)
{
    const int n = sceneCount - _scenesBeforeLevels - _scenesAfterLevels;
    if (n <= 0)
        throw platform::LoadError("the build has no level scenes (" + std::to_string(sceneCount) + " scenes)");
    // A negative counter can only come from edited data; it would land on the
    // loader scene and reload it forever, so it counts as a fresh start.
    std::int64_t a = std::max<std::int32_t>(storedLevel, 0);
    if (a >= n) {
        a -= n;
        // Without a repeating level scene, all of them repeat rather than divide by zero.
        const int dontRepeat = _dontRepeatLevels < n ? std::max(_dontRepeatLevels, 0) : 0;
        const int m = n - dontRepeat;
        if (a >= m)
            a %= m;
        a += dontRepeat;
    }
    return static_cast<int>(a) + _scenesBeforeLevels;
}

void LevelLoader::LoadLevel()
{
    Scenes().LoadScene(LevelSceneIndex(KeySave::GetInt(KeySave::level), Scenes().SceneCount()));
}

void LevelLoader::LoadTournamentLevel() { Scenes().LoadScene("Tournament"); }

void LevelLoader::LoadCurrentLevel() { Scenes().LoadScene(Scenes().ActiveName()); }

void LevelLoader::OnReady() { LoadLevel(); }
