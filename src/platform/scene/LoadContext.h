#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/scene/Template.h"

namespace platform {

class SceneManager;
class SceneObject;

// What field setters need while a scene or template is built: where to look
// up object paths once every object exists, and the templates.
class LoadContext {
public:
    LoadContext(SceneManager& scenes, std::vector<SceneObject*> roots) : scenes_(scenes), roots_(std::move(roots)) {}

    struct Pending {
        std::string where;
        std::function<void()> resolve;
    };

    // The place being read, for messages ("object 'Rink/Gates', component 'Gates', field '_arc'").
    void SetWhere(std::string where) { where_ = std::move(where); }
    // Runs after the whole tree is built; a FieldError thrown there is
    // reported with the place that asked for it.
    void Later(std::function<void()> resolve) { pending_.push_back({where_, std::move(resolve)}); }
    SceneObject& FindObject(const std::string& path) const;
    Template FindTemplate(const std::string& name) const;

    void SetRoots(std::vector<SceneObject*> roots) { roots_ = std::move(roots); }
    std::vector<Pending> TakePending() { return std::move(pending_); }

private:
    SceneManager& scenes_;
    std::vector<SceneObject*> roots_;
    std::string where_;
    std::vector<Pending> pending_;
};

} // namespace platform
