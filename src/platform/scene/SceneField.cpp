#include "platform/scene/SceneField.h"

#include "platform/scene/ComponentRegistry.h"

namespace platform::SceneField {

void Unset(const Component& owner, const char* field)
{
    throw LoadError(owner.Object().Path() + ": " + ComponentRegistry::Instance().NameOf(owner) + "." + field + " is not set");
}

void Missing(const Component& owner, const char* what)
{
    throw LoadError(owner.Object().Path() + ": " + ComponentRegistry::Instance().NameOf(owner) + " needs " + what);
}

} // namespace platform::SceneField
