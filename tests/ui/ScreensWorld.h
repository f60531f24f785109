#pragma once
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "game/KeySave.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ClickTarget.h"
#include "platform/ui/Text.h"
#include "support/ClassWideState.h"
#include "tournament/Tournament.h"

// The screens' test build (tests/data/screens): the loader, ten level
// scenes of which only Level1 has a file (arcade menu, tournament buy panel,
// coin balance, level selector), and "Tournament" (stage title, group
// table, overview). The journal is on, as in a headless run.
class ScreensWorld : public ::testing::Test {
protected:
    ScreensWorld()
    {
        ResetClassWideState();
        engine.Journal().SetKeep(platform::Keep::Everything);
    }

    static platform::EngineSettings Assets()
    {
        platform::EngineSettings settings;
        settings.assetsDir = HOCKEY_TEST_DATA "/screens";
        return settings;
    }

    void Load(const std::string& scene) { engine.Scenes().LoadNow(scene); }
    std::string Frame()
    {
        engine.Frame();
        return engine.Scenes().ActiveName();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame();
    }

    // A tap on the button's centre in the next frame, as a headless "click"
    // step does; false when there is no active button of that name.
    bool Click(const std::string& button)
    {
        std::string why;
        const auto centre = platform::ClickTarget(engine.ActiveScene(), button, why);
        if (!centre) {
            ADD_FAILURE() << why;
            return false;
        }
        engine.Input().Queue({platform::PointerEvent::Type::Down, *centre});
        engine.Input().Queue({platform::PointerEvent::Type::Up, *centre});
        engine.Frame();
        return true;
    }
    void Tap(const platform::Vector2& at)
    {
        engine.Input().Queue({platform::PointerEvent::Type::Down, at});
        engine.Input().Queue({platform::PointerEvent::Type::Up, at});
        engine.Frame();
    }

    platform::SceneObject& Find(const std::string& path)
    {
        platform::SceneObject* object = engine.ActiveScene().Find(path);
        if (!object)
            throw std::runtime_error("no object " + path + " in " + engine.Scenes().ActiveName());
        return *object;
    }
    template <typename T>
    T& Get(const std::string& path)
    {
        T* component = Find(path).GetComponent<T>();
        if (!component)
            throw std::runtime_error("no such component on " + path);
        return *component;
    }
    std::string Label(const std::string& path) { return Get<platform::Text>(path).Content(); }

    // The journal's events of one type, their fields only.
    std::vector<nlohmann::ordered_json> Events(const std::string& type)
    {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& entry : engine.Journal().Entries())
            if (entry.type == type)
                found.push_back(entry.Fields());
        return found;
    }

    platform::Engine engine{Assets()};
    platform::PreferenceStore& store = engine.Store();
};
