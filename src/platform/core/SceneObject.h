#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// One object of a scene: a name, a tag, an active flag, a transform and its
// components in order. Scenes own their objects.
class SceneObject {
public:
    SceneObject(platform::Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    platform::Transform& Transform() { return transform_; }
    const platform::Transform& Transform() const { return transform_; }
    platform::Scene& Scene() const { return *scene_; }
    const LifeToken& Life() const { return life_; }
    bool Destroying() const { return destroying_; }
    // The path of names from the scene root ("Rink/Gates/Arc"), for messages.
    std::string Path() const;

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* found = ComponentCast<T>(c.get()); found && !c->destroying_)
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_)
                found.push_back(t);
        return found;
    }
    // This object, then its parents.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const platform::Transform* t = &transform_; t; t = t->Parent())
            if (T* found = t->Object().GetComponent<T>())
                return found;
        return nullptr;
    }
    // This object and its descendants in hierarchy order, active objects only.
    template <typename T>
    T* GetComponentInChildren() const
    {
        if (!ActiveInHierarchy())
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const platform::Transform* child : transform_.Children())
            if (T* found = child->Object().GetComponentInChildren<T>())
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren() const
    {
        std::vector<T*> found;
        CollectInChildren(found);
        return found;
    }
    // The same into a list the caller keeps, so that asking again allocates
    // nothing once the list has grown.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& found) const
    {
        found.clear();
        CollectInChildren(found);
    }

    // Adds a component at run time: created (and enabled) at once when the
    // object is active, else at its first activation.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class platform::Transform;

    // Works out ActiveInHierarchy again after a change of the active flag or
    // the parent, here and below: asking stays cheap however deep the object sits.
    void UpdateActiveInHierarchy();
    // Tells the components of a change of ActiveInHierarchy from was, by a
    // switch or a move under another parent: they hear OnEnabled or
    // OnDisabled (a body joins or leaves the world).
    void AnnounceActive(bool was);

    template <typename T>
    void CollectInChildren(std::vector<T*>& found) const
    {
        if (ActiveInHierarchy())
            CollectInActive(found);
    }
    // For an object active in its hierarchy: its children are as active as they are themselves.
    template <typename T>
    void CollectInActive(std::vector<T*>& found) const
    {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_)
                found.push_back(t);
        for (const platform::Transform* child : transform_.Children())
            if (child->Object().activeSelf_)
                child->Object().CollectInActive(found);
    }

    platform::Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // this and every parent active
    bool destroying_ = false;
    bool born_ = false;  // brought to life by Scene::Create
    LifeToken life_ = std::make_shared<bool>(true);
    platform::Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const
{
    return object_->GetComponent<T>();
}

} // namespace platform
