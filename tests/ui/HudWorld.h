#pragma once
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "app/TempFolder.h"
#include "game/Game.h"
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

// A level without a rink (tests/data/ui/hud): the game with a puck, the
// tournament data, and every screen of a level wired to the controller:
// the two menus, the in-match panel with its score board, clock and
// shoot-out board, and the four result panels with their next buttons.
// "Arcade" and "Tournament" are the same level; the loader comes first.
class HudWorld : public ::testing::Test {
protected:
    HudWorld()
    {
        ResetClassWideState();
        engine.Journal().SetKeep(platform::Keep::Everything);
    }
    ~HudWorld() override { ResetClassWideState(); }

    // The level's files in a folder of the test's own, where "Tournament" is
    // made from "Arcade": the two are the same level.
    platform::EngineSettings Assets()
    {
        namespace fs = std::filesystem;
        const fs::path source(HOCKEY_TEST_DATA "/ui/hud");
        fs::copy(source, assets_.Path(), fs::copy_options::recursive);
        fs::copy_file(source / "scenes" / "Arcade.json", assets_.Path() / "scenes" / "Tournament.json");
        platform::EngineSettings settings;
        settings.assetsDir = assets_.Path().string();
        return settings;
    }

    // Loads the level and runs its first frame, so that every screen has filled itself.
    void Load(const std::string& scene)
    {
        engine.Scenes().LoadNow(scene);
        engine.Frame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame();
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 5000)
    {
        for (int i = 0; i < limit && !condition(); ++i)
            engine.Frame();
        return condition();
    }
    // The first touch, on the joystick away from every button.
    void FirstTouch()
    {
        Pointer(platform::PointerEvent::Type::Down, {270, 900});
        Pointer(platform::PointerEvent::Type::Up, {270, 900});
    }
    void Pointer(platform::PointerEvent::Type type, platform::Vector2 at)
    {
        engine.Input().Queue({type, at});
        engine.Frame();
    }
    // A tap on the centre of the first active button of that name, as a
    // headless "click" step does.
    void Click(const std::string& button)
    {
        std::string why;
        const auto centre = platform::ClickTarget(engine.ActiveScene(), button, why);
        ASSERT_TRUE(centre) << why;
        engine.Input().Queue({platform::PointerEvent::Type::Down, *centre});
        engine.Input().Queue({platform::PointerEvent::Type::Up, *centre});
        engine.Frame();
    }
    // Plays the installed match to the end of its clock with these goals,
    // until a result panel has opened and filled itself.
    void PlayToTheEnd(int user, int bot)
    {
        Match& match = *Game::Instance()->ActiveMatch();
        for (int i = 0; i < user; ++i)
            match.AddUserScore();
        for (int i = 0; i < bot; ++i)
            match.AddBotScore();
        ASSERT_TRUE(RunUntil([&] { return Opened() != ""; })) << "no result panel opened";
        engine.Frame();
    }
    // From now on Opened() and LoadedScenes() look only at what comes.
    void ForgetThePast() { since_ = engine.Journal().Entries().size(); }
    // The result panel opened last, or "".
    std::string Opened()
    {
        std::string last;
        for (const std::string& name : Since("panel_opened"))
            if (name.find("Win") != std::string::npos || name.find("Lose") != std::string::npos)
                last = name;
        return last;
    }
    std::vector<std::string> LoadedScenes() { return Since("scene_loaded"); }
    // The names recorded with entries of the type since the past was forgotten.
    std::vector<std::string> Since(std::string_view type)
    {
        std::vector<std::string> names;
        std::size_t index = 0;
        for (const platform::Journal::Entry& entry : engine.Journal().Entries())
            if (index++ >= since_ && entry.type == type)
                names.emplace_back(entry.Text("name"));
        return names;
    }

    platform::SceneObject& Find(const std::string& path)
    {
        platform::SceneObject* object = engine.ActiveScene().Find(path);
        if (!object)
            throw std::runtime_error("no object " + path + " in " + engine.Scenes().ActiveName());
        return *object;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveSelf(); }
    std::string Label(const std::string& path)
    {
        const platform::Text* text = Find(path).GetComponent<platform::Text>();
        if (!text)
            throw std::runtime_error("no label on " + path);
        return text->Content();
    }

    TempFolder assets_;
    platform::Engine engine{Assets()};
    platform::PreferenceStore& store = engine.Store();

private:
    std::size_t since_ = 0;
};
