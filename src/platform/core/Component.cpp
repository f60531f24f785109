#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {

platform::Transform& Component::Transform() const { return object_->Transform(); }

platform::Engine& Component::Engine() const { return object_->Scene().Engine(); }

EngineServices& Component::Services() const { return object_->Scene().Services(); }

bool Component::ActiveAndEnabled() const
{
    return enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (object_)  // a component configured before it is added to an object
        object_->Scene().Changed();
    // A component without an object has created_ false, so object_ is not read here.
    if (!created_ || destroying_ || !object_->ActiveInHierarchy())
        return;
    if (enabled) {
        // OnReady may still be due: RunReady passes disabled components over and scans only while
        // this flag is set.
        object_->Scene().readyPending_ = true;
        OnEnabled();
    } else {
        OnDisabled();
    }
}

} // namespace platform
