#include "platform/core/Scene.h"

#include <algorithm>

namespace platform {

namespace {
std::uint64_t scenesMade = 0;  // the game has no threads
}

Scene::Scene(EngineServices& services, std::string name, int buildIndex)
    : services_(&services), name_(std::move(name)), buildIndex_(buildIndex), serial_(++scenesMade)
{
}

Scene::~Scene() { Unload(); }

SceneObject& Scene::CreateObject(std::string name, platform::Transform* parent)
{
    // Each object has its own allocation, so references to it survive growth of the list.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    Changed();
    SceneObject& object = *objects_.back();
    if (parent)
        object.Transform().SetParent(parent, false);
    else
        roots_.push_back(&object);
    return object;
}

void Scene::Create(SceneObject& root)
{
    // The whole subtree is marked born before the first hook runs, since Collect skips an unborn
    // object together with its children.
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        object->born_ = true;
        for (auto it = object->Transform().Children().rbegin(); it != object->Transform().Children().rend(); ++it)
            stack.push_back(&(*it)->Object());
    }
    if (root.ActiveInHierarchy())
        Activated(root);
}

void Scene::CreateComponent(Component& component)
{
    readyPending_ = true;
    Changed();
    // Reactivation comes through here as well: OnCreate runs once in a component's life, OnEnabled
    // at each activation. The flag is set before the call so that a hook that reactivates the
    // object cannot start OnCreate again.
    if (!component.created_) {
        component.created_ = true;
        component.OnCreate();
    }
    // Checked after OnCreate, which may itself have disabled or destroyed the component or
    // deactivated its object.
    if (component.enabled_ && !component.destroying_ && component.object_->ActiveInHierarchy())
        component.OnEnabled();
}

void Scene::Activated(SceneObject& object)
{
    Changed();
    // Hooks may add components or children; walk by index and re-check state.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!component.destroying_ && object.ActiveInHierarchy())
            CreateComponent(component);
    }
    ForEachChildAsItWas(object, [&](platform::Transform& child) {
        if (child.Object().activeSelf_ && object.ActiveInHierarchy())
            Activated(child.Object());
    });
}

template <typename Visit>
void Scene::ForEachChildAsItWas(SceneObject& object, Visit visit)
{
    const std::vector<platform::Transform*>& children = object.Transform().Children();
    // Nested calls share children_ as a stack. With two children the outer call uses slots 0 and
    // 1; a child with three of its own uses 2 to 4, then shrinks the list back to 2. Slots are
    // reached by index because a nested insert may move the buffer.
    const std::size_t from = children_.size();
    children_.insert(children_.end(), children.begin(), children.end());
    const std::size_t to = children_.size();
    for (std::size_t i = from; i < to; ++i)
        visit(*children_[i]);
    children_.resize(from);
}

void Scene::Deactivated(SceneObject& object)
{
    Changed();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.created_ && component.enabled_ && !component.destroying_)
            component.OnDisabled();
    }
    ForEachChildAsItWas(object, [&](platform::Transform& child) {
        // A child switched off by itself was inactive already, so its subtree has no OnDisabled
        // due.
        if (child.Object().activeSelf_)
            Deactivated(child.Object());
    });
}

void Scene::RunReady()
{
    if (!readyPending_)
        return;
    // Cleared before the walk, so that a component created by an OnReady hook sets it again and is
    // picked up by the next RunReady.
    readyPending_ = false;
    ForEachActive([](Component& component) {
        if (!component.ready_) {
            component.ready_ = true;
            component.OnReady();
        }
    });
}

void Scene::Collect(SceneObject& object, std::vector<Component*>& out) const
{
    // Stopping here leaves out the whole subtree, so an object's own flag is enough and its
    // ancestors need no check.
    if (!object.activeSelf_ || !object.born_ || object.destroying_)
        return;
    for (const auto& component : object.components_)
        if (component->created_ && component->enabled_ && !component->destroying_)
            out.push_back(component.get());
    for (platform::Transform* child : object.Transform().Children())
        Collect(child->Object(), out);
}

const std::vector<Component*>& Scene::Walked()
{
    if (walkVersion_ != version_) {
        walk_.clear();
        for (SceneObject* root : roots_)
            Collect(*root, walk_);
        walkVersion_ = version_;
    }
    return walk_;
}

const std::vector<Component*>& Scene::TakeSnapshot(const std::vector<Component*>& from)
{
    if (depth_ == snapshots_.size())
        snapshots_.push_back(std::make_unique<std::vector<Component*>>());
    std::vector<Component*>& snapshot = *snapshots_[depth_++];
    snapshot.assign(from.begin(), from.end());
    return snapshot;
}

Scene::Walk::Walk(Scene& s, const std::vector<Component*>& from)
    : scene(s), snapshot(s.TakeSnapshot(from)), taken(s.version_)
{
}

template <bool Component::*Idle, typename Call>
void Scene::ForEachWithHook(HookWalk& hook, Call call)
{
    if (hook.stale || hook.version != version_) {
        hook.listed.clear();
        for (Component* component : Walked())
            if (!(component->*Idle))
                hook.listed.push_back(component);
        hook.version = version_;
        hook.stale = false;
    }
    const Walk walk(*this, hook.listed);
    for (Component* component : walk.snapshot)
        if (version_ == walk.taken || StillActive(*component)) {
            call(*component);
            hook.stale = hook.stale || component->*Idle;
        }
}

void Scene::RunPhysicsStep()
{
    ForEachWithHook<&Component::idleStep_>(stepWalk_, [](Component& c) { c.OnPhysicsStep(); });
}

void Scene::RunFrame()
{
    ForEachWithHook<&Component::idleFrame_>(frameWalk_, [](Component& c) { c.OnFrame(); });
}

bool Scene::StillActive(const Component& component)
{
    // Destroy(SceneObject&) marks objects and not their components, so the object's flag needs its
    // own check.
    return component.ActiveAndEnabled() && !component.object_->destroying_;
}

void Scene::Destroy(SceneObject& object)
{
    if (object.destroying_)
        return;
    // Marking the whole subtree takes it out of later walks at once. Only the top object is
    // queued, because DestroyNow covers its descendants.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        Changed();
        for (platform::Transform* child : o->Transform().Children())
            stack.push_back(&child->Object());
    }
    pendingObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component)
{
    if (component.destroying_)
        return;
    pendingComponents_.emplace_back(component);
    // Marked after taking the reference so that the reference is live.
    component.destroying_ = true;
    Changed();
}

void Scene::DestroyComponentHooks(Component& component, bool active)
{
    // A component that never had OnCreate gets no closing hooks either.
    if (!component.created_)
        return;
    if (active && component.enabled_)
        component.OnDisabled();
    component.OnDestroyed();
}

void Scene::FlushDestroys()
{
    // Hooks may ask for more destroys; keep going until none is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Ref<Component>> components;
        // Destroys requested by the hooks below land in the emptied list and wait for the next
        // pass, so the list being read does not change.
        components.swap(pendingComponents_);
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            // Empty when the component's object was destroyed after the component was queued.
            if (!component)
                continue;
            SceneObject& owner = *component->object_;
            DestroyComponentHooks(*component, owner.ActiveInHierarchy());
            *component->life_ = false;
            auto& list = owner.components_;
            // Searched for only now, as the hooks may have added components and moved the list's
            // buffer.
            list.erase(std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; }));
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingObjects_);
        for (const Ref<SceneObject>& ref : objects)
            if (SceneObject* object = ref.Get())
                DestroyNow(*object);
    }
}

void Scene::DestroyNow(SceneObject& object)
{
    Changed();
    // Hooks first for the whole subtree, parent before children; then free it.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        const auto& children = o->Transform().Children();
        // Pushed in reverse so that the first child is popped first and hooks follow the order of
        // the hierarchy.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->Object());
    }
    for (SceneObject* o : subtree) {
        const bool active = o->ActiveInHierarchy();
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            DestroyComponentHooks(*o->components_[i], active);
    }
    if (platform::Transform* parent = object.Transform().Parent())
        parent->DetachChild(&object.Transform());
    else
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    // Clearing the flags empties every Ref to the subtree and also marks which objects the erase
    // below frees.
    for (SceneObject* o : subtree) {
        *o->life_ = false;
        for (const auto& c : o->components_)
            *c->life_ = false;
        // The links are cut because the objects are freed in list order, which may put a parent
        // before its children.
        o->Transform().parent_ = nullptr;
        o->Transform().children_.clear();
    }
    // Unload frees them all at once after the last root, not root by root.
    if (!unloading_)
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return !*o->life_; }),
                       objects_.end());
}

void Scene::Unload()
{
    // A hook that asks for an unload during the unload ends here.
    if (unloading_)
        return;
    unloading_ = true;
    // A copy, since DestroyNow removes each root from roots_.
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
        // The flag can be read even for a root already destroyed, because objects stay allocated
        // until objects_.clear() below.
        if (!*root->life_)
            continue;
        root->destroying_ = false;  // so that DestroyNow's hooks see it as live
        DestroyNow(*root);
    }
    pendingObjects_.clear();
    pendingComponents_.clear();
    objects_.clear();
    roots_.clear();
    unloading_ = false;
}

SceneObject* Scene::FindPath(const std::vector<SceneObject*>& roots, const std::string& path)
{
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (SceneObject* root : roots) {
        if (root->Name() != head)
            continue;
        if (slash == std::string::npos)
            return root;
        // For "a/b/c", a root named "a" is asked for "b/c". If it has no such descendant, the
        // search goes on to the next root of that name.
        if (platform::Transform* found = root->Transform().Find(path.substr(slash + 1)))
            return &found->Object();
    }
    return nullptr;
}

void Scene::ParentChanged(SceneObject& object, platform::Transform* oldParent)
{
    Changed();
    // The transform already has its new parent here. Moves between two parents leave roots_ alone,
    // and an object that becomes a root goes to the end, so walks reach it last.
    const bool isRoot = object.Transform().Parent() == nullptr;
    if (oldParent == nullptr && !isRoot)
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    else if (oldParent != nullptr && isRoot)
        roots_.push_back(&object);
}

} // namespace platform
