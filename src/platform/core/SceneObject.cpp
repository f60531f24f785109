#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(platform::Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this)
{
}

void SceneObject::UpdateActiveInHierarchy()
{
    // Below an object whose state stands, everything stands.
    const auto update = [](SceneObject& o) {
        const platform::Transform* parent = o.transform_.Parent();
        const bool active = o.activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
        const bool changed = active != o.activeInHierarchy_;
        o.activeInHierarchy_ = active;
        return changed;
    };
    if (!update(*this) || transform_.Children().empty())
        return;
    // Kept from call to call (the game has no threads), so showing a panel allocates nothing.
    static std::vector<SceneObject*> stack;
    // Nothing in this walk runs hooks, so the shared list is never entered again while in use.
    stack.clear();
    for (platform::Transform* child : transform_.Children())
        stack.push_back(&child->Object());
    while (!stack.empty()) {
        SceneObject& o = *stack.back();
        stack.pop_back();
        if (update(o))
            for (platform::Transform* child : o.transform_.Children())
                stack.push_back(&child->Object());
    }
}

void SceneObject::SetTag(std::string tag)
{
    tag_ = std::move(tag);
    scene_->Changed();
}

void SceneObject::SetActive(bool active)
{
    if (active == activeSelf_)
        return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    UpdateActiveInHierarchy();
    AnnounceActive(was);
}

void SceneObject::AnnounceActive(bool was)
{
    if (!born_ || destroying_)
        return;
    const bool now = ActiveInHierarchy();
    if (!was && now)
        scene_->Activated(*this);
    else if (was && !now)
        scene_->Deactivated(*this);
}

std::string SceneObject::Path() const
{
    // Root first, built once: prepending name by name would copy the path at every level.
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const platform::Transform* t = &transform_; t; t = t->Parent()) {
        names.push_back(&t->Object().Name());
        // One more for the slash: UI/GamePanel reserves 3 + 10 = 13 for a path of 12.
        length += t->Object().Name().size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin())
            path += '/';
        path += **it;
    }
    return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component)
{
    // Taken before the move empties the pointer, which must not be null.
    Component& added = *component;
    added.object_ = this;
    components_.push_back(std::move(component));
    scene_->Changed();
    if (born_ && !destroying_ && ActiveInHierarchy())
        scene_->CreateComponent(added);
    return added;
}

} // namespace platform
