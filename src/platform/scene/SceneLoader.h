#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/scene/Template.h"

namespace platform {

class LoadContext;
class Scene;
class SceneManager;
class SceneObject;
class Transform;

// Builds scene objects from scene and template files. Objects come out not
// yet live (Scene::Create brings them to life); every error is a LoadError
// with one line naming the file, the object path and the field.
class SceneLoader {
public:
    explicit SceneLoader(SceneManager& scenes) : scenes_(scenes) {}

    // Parses a JSON file; bad JSON names the line and column. Scenes,
    // templates, build lists and input scripts are all far below this.
    static constexpr std::uintmax_t kMaxJsonBytes = 16u << 20;
    static nlohmann::json ReadJsonFile(const std::string& path);

    // A scene file: { "objects": [ object, ... ] }.
    std::vector<SceneObject*> BuildScene(Scene& scene, const nlohmann::json& doc, const std::string& file);
    // A template file: one object.
    SceneObject& BuildTemplate(Scene& scene, const TemplateData& data);

    // In either file an object entry { "name": .., "template": "NAME" } places a
    // copy of templates/NAME.json there; the entry's name, tag, active flag and
    // transform replace those of the template's root.

private:
    SceneObject& BuildObject(Scene& scene, const nlohmann::json& desc, Transform* parent, const std::string& file,
                             LoadContext& ctx);
    SceneObject& PlaceTemplate(Scene& scene, const nlohmann::json& desc, Transform* parent, const std::string& file);
    SceneObject& BuildCopy(Scene& scene, const TemplateData& data, Transform* parent);
    void Resolve(LoadContext& ctx, const std::string& file);

    SceneManager& scenes_;
    // Templates being copied, innermost last: a template that places itself fails.
    std::vector<std::string> placing_;
    int depth_ = 0;  // objects being built, one inside the other
    std::size_t built_ = 0;  // objects built by this loader, templates' included
    std::size_t moving_ = 0;  // of their bodies, those the physics moves (not kinematic)
};

} // namespace platform
