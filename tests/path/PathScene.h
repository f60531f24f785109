#pragma once
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneLoader.h"

// Test helpers: objects are built from scene-file text, so the fields are set
// by the names level designers use.
namespace PathScene {

// Builds the listed objects into the active scene and, unless told not to,
// brings them to life (creation hooks run, readiness follows on the next frame).
inline std::vector<platform::SceneObject*> Build(platform::Engine& engine, const std::vector<nlohmann::json>& objects,
                                                 bool live = true)
{
    platform::SceneLoader loader(engine.Scenes());
    nlohmann::json doc = {{"objects", nlohmann::json::array()}};
    for (const nlohmann::json& object : objects)
        doc["objects"].push_back(object);
    std::vector<platform::SceneObject*> roots = loader.BuildScene(engine.ActiveScene(), doc, "test scene");
    if (live)
        for (platform::SceneObject* root : roots)
            engine.ActiveScene().Create(*root);
    return roots;
}

inline nlohmann::json Marker(const std::string& name, const platform::Vector3& p)
{
    return {{"name", name}, {"position", {p.x, p.y, p.z}}, {"components", {{{"type", "Waypoint"}}}}};
}

// A tangential path object at the origin with one marker child per point.
inline nlohmann::json TangentialPath(const std::string& name, const std::vector<platform::Vector3>& points,
                                     nlohmann::json settings = nlohmann::json::object())
{
    settings["type"] = "TangentialWaypath";
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < points.size(); ++i)
        children.push_back(Marker(name + "P" + std::to_string(i), points[i]));
    return {{"name", name}, {"components", nlohmann::json::array({settings})}, {"children", children}};
}

} // namespace PathScene
