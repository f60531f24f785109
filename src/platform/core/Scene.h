#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/EngineServices.h"
#include "platform/core/SceneObject.h"

namespace platform {

// The objects of one loaded scene and the lifecycle hooks of their components.
//
// Objects made with CreateObject are not yet live: building a whole hierarchy
// runs no hooks. Create(root) brings it to life: OnCreate and, if enabled,
// OnEnabled for each component of each active object, depth first, parent
// before children, components in order. Components of inactive objects are
// created at their first activation. OnReady runs later, from RunReady().
class Scene {
public:
    Scene(EngineServices& services, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    platform::Engine& Engine() const { return services_->Engine(); }
    EngineServices& Services() const { return *services_; }
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }

    SceneObject& CreateObject(std::string name, platform::Transform* parent = nullptr);
    void Create(SceneObject& root);
    // OnReady for every enabled component of an active object that has not had it.
    void RunReady();

    // Deferred: carried out by FlushDestroys at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void FlushDestroys();
    // Destroys every object with its hooks (also the components of inactive objects).
    void Unload();

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    // By a slash-separated path of names from the root ("UI/GamePanel"), or null.
    SceneObject* Find(const std::string& path) const { return FindPath(roots_, path); }
    static SceneObject* FindPath(const std::vector<SceneObject*>& roots, const std::string& path);
    // Every component of type T on active objects, in hierarchy order.
    template <typename T>
    std::vector<T*> FindAll() const
    {
        std::vector<T*> found;
        FindAll(found);
        return found;
    }
    // The same into a list the caller keeps, so that asking often allocates
    // nothing once the list has grown.
    template <typename T>
    void FindAll(std::vector<T*>& found) const
    {
        found.clear();
        for (SceneObject* root : roots_)
            root->CollectInChildren(found);
    }
    // Enabled components of active objects, in hierarchy order, as a snapshot:
    // calls skip those disabled or destroyed earlier in the same pass.
    template <typename Call>
    void ForEachActive(Call&& call)
    {
        const Walk walk(*this, Walked());
        // Nothing is freed before the end of the frame, so the pointers stay
        // valid; once a call has changed the scene, a component disabled or
        // destroyed by it is skipped.
        for (Component* component : walk.snapshot)
            if (version_ == walk.taken || StillActive(*component))
                call(*component);
    }
    // OnPhysicsStep and OnFrame the same way, leaving out the components
    // found to have none of their own: most have neither, and the walks run
    // at every step and frame.
    void RunPhysicsStep();
    void RunFrame();

    // Changes with everything that changes what ForEachActive visits, and
    // with tags: what is worked out from them stands while it stands.
    std::uint64_t Version() const { return version_; }
    // Tells this scene from every other of the run, also one at the same address.
    std::uint64_t Serial() const { return serial_; }

private:
    friend class SceneObject;
    friend class platform::Transform;
    friend class Component;

    void Activated(SceneObject& object);
    void Deactivated(SceneObject& object);
    void CreateComponent(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyComponentHooks(Component& component, bool active);
    void ParentChanged(SceneObject& object, platform::Transform* oldParent);
    void Collect(SceneObject& object, std::vector<Component*>& out) const;
    void Changed() { ++version_; }
    // Calls visit for each of the object's children as they were at the call.
    template <typename Visit>
    void ForEachChildAsItWas(SceneObject& object, Visit visit);
    static bool StillActive(const Component& component);

    // One pass of ForEachActive: a copy of the walk kept for its length in
    // storage that outlives it, one per nesting depth, so a frame allocates nothing.
    struct Walk {
        Walk(Scene& scene, const std::vector<Component*>& from);
        ~Walk() { --scene.depth_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        Scene& scene;
        const std::vector<Component*>& snapshot;
        std::uint64_t taken;
    };
    const std::vector<Component*>& TakeSnapshot(const std::vector<Component*>& from);
    // What ForEachActive visits, worked out again when the scene has changed.
    const std::vector<Component*>& Walked();
    // The walk less the components whose hook is Component's own, which
    // marks them (idle) when it is called: they are left out from then on.
    struct HookWalk {
        std::vector<Component*> listed;
        std::uint64_t version = ~std::uint64_t{0};
        bool stale = true;  // a listed component has shown it has no hook
    };
    template <bool Component::*Idle, typename Call>
    void ForEachWithHook(HookWalk& hook, Call call);

    EngineServices* services_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Ref<SceneObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    bool unloading_ = false;
    // Set whenever a component may have come to need OnReady, so that the
    // frame's several calls of RunReady walk the scene only when one might.
    bool readyPending_ = false;
    // Bumped by every change to what ForEachActive visits (creation,
    // activation, enabling, destruction, parenting); the walk is reused
    // while it stands.
    std::uint64_t version_ = 0;
    std::uint64_t walkVersion_ = ~std::uint64_t{0};
    std::vector<Component*> walk_;
    std::vector<std::unique_ptr<std::vector<Component*>>> snapshots_;
    HookWalk stepWalk_, frameWalk_;
    std::size_t depth_ = 0;
    // The children an activation or deactivation walks, copied (hooks may
    // reparent them); each level of the walk takes the end of the list.
    std::vector<platform::Transform*> children_;
    std::uint64_t serial_;
};

} // namespace platform
