#pragma once
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

// A pointer handler that writes down what it hears, like the joystick would;
// scene files name it UiTouchProbe.
class TouchProbe : public platform::PointerHandler {
public:
    std::vector<std::string> heard;
    platform::PointerEventData last;

    void OnPointerDown(const platform::PointerEventData& d) override { Hear("down", d); }
    void OnPointerMove(const platform::PointerEventData& d) override { Hear("move", d); }
    void OnPointerUp(const platform::PointerEventData& d) override { Hear("up", d); }

    static void Describe(platform::TypeBuilder<TouchProbe>&) {}

private:
    void Hear(const char* what, const platform::PointerEventData& d)
    {
        heard.push_back(what);
        last = d;
    }
};

// UIs built in code on the default 540 x 960 screen. A box is placed by its
// bottom-left corner, in pixels from its parent's bottom-left corner (canvas
// scale 1 unless a test changes it).
class UiTest : public ::testing::Test {
protected:
    platform::SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0)
    {
        platform::SceneObject& o = scene.CreateObject(name);
        o.AddComponent<platform::Canvas>().SetSortOrder(sortOrder);
        return o;
    }
    platform::SceneObject& Box(const std::string& name, platform::SceneObject& parent, platform::Vector2 min,
                               platform::Vector2 size)
    {
        platform::SceneObject& o = scene.CreateObject(name, &parent.Transform());
        auto& rect = o.AddComponent<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(min);
        rect.SetSizeDelta(size);
        return o;
    }
    platform::SceneObject& FullScreen(const std::string& name, platform::SceneObject& parent)
    {
        platform::SceneObject& o = scene.CreateObject(name, &parent.Transform());
        auto& rect = o.AddComponent<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return o;
    }
    void Live(platform::SceneObject& root) { scene.Create(root); }
    // Builds a scene file's objects into the scene and brings them to life.
    void LoadObjects(const std::string& json)
    {
        platform::SceneLoader loader(engine.Scenes());
        for (platform::SceneObject* root : loader.BuildScene(scene, nlohmann::json::parse(json), "inline.json"))
            scene.Create(*root);
    }
    platform::SceneObject& Find(const std::string& path)
    {
        platform::SceneObject* o = scene.Find(path);
        if (!o)
            throw std::runtime_error("no object " + path);
        return *o;
    }

    // Each routes in the input step of one frame.
    void Send(platform::PointerEvent::Type type, platform::Vector2 at)
    {
        engine.Input().Queue({type, at});
        engine.Frame();
    }
    void Down(platform::Vector2 at) { Send(platform::PointerEvent::Type::Down, at); }
    void Move(platform::Vector2 at) { Send(platform::PointerEvent::Type::Move, at); }
    void Up(platform::Vector2 at) { Send(platform::PointerEvent::Type::Up, at); }
    void Tap(platform::Vector2 at)
    {
        Down(at);
        Up(at);
    }

    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
};

} // namespace uitest
