#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(platform::Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this)
{
}

bool SceneObject::ActiveInHierarchy() const
{
    for (const platform::Transform* t = &transform_; t; t = t->Parent())
        if (!t->Object().activeSelf_)
            return false;
    return true;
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
    std::string path = name_;
    for (const platform::Transform* t = transform_.Parent(); t; t = t->Parent())
        path = t->Object().Name() + "/" + path;
    return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& added = *component;
    added.object_ = this;
    components_.push_back(std::move(component));
    scene_->Changed();
    if (born_ && !destroying_ && ActiveInHierarchy())
        scene_->CreateComponent(added);
    return added;
}

} // namespace platform
