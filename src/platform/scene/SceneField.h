#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"

// References that a component needs are set in the scene files; one left unset
// (or pointing at something destroyed since) is a scene error that names the
// object and the field, not a crash.
namespace platform::SceneField {

template <typename T>
T& Required(const Component& owner, const Ref<T>& ref, const char* field)
{
    if (T* target = ref.Get())
        return *target;
    throw LoadError(owner.Object().Path() + ": " + owner.TypeName() + "." + field + " is not set");
}

} // namespace platform::SceneField
