#pragma once
#include <string>
#include "platform/core/Ref.h"

namespace platform {

class Collider;
class Engine;
class EngineServices;
class PointerHandler;
class SceneObject;
class Transform;
struct Contact;

// The base of everything attached to a scene object. The engine calls the hooks
// at fixed moments (see Scene and Engine::Frame); all are empty by default.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    platform::Transform& Transform() const;
    platform::Engine& Engine() const;
    // The clock, log, input and physics world, for the engine layer's own components.
    EngineServices& Services() const;
    const LifeToken& Life() const { return life_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool ActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

protected:
    // When the loader has set its fields from a scene or a template, whether
    // or not its object is active, before any other hook and before the
    // object's children are built: storage the component needs in play is
    // made here, with the scene, rather than at its first activation. A
    // field out of bounds throws FieldError, which the loader names.
    virtual void OnLoaded() {}
    virtual void OnCreate() {}
    virtual void OnReady() {}
    // Nothing, and the scene's walks leave the component out from then on.
    virtual void OnFrame() { idleFrame_ = true; }
    virtual void OnPhysicsStep() { idleStep_ = true; }
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

public:
    // Contact reports come from the physics world.
    virtual void OnCollision(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}

    // What pointer routing asks of each component under the pointer, at every
    // event, without a search by type: the handler it is, and whether it
    // catches the pointer over its rectangle without handling it (an image).
    virtual PointerHandler* AsPointerHandler() { return nullptr; }
    virtual bool CatchesPointer() const { return false; }

private:
    friend class Scene;
    friend class SceneObject;
    friend class Engine;
    friend class SceneLoader;

    SceneObject* object_ = nullptr;
    LifeToken life_ = std::make_shared<bool>(true);
    bool enabled_ = true;
    bool created_ = false;      // OnCreate has run
    bool ready_ = false;        // OnReady has run
    bool destroying_ = false;   // Destroy() was asked for
    bool idleFrame_ = false;    // its OnFrame is Component's own
    bool idleStep_ = false;     // its OnPhysicsStep is Component's own
};

} // namespace platform
