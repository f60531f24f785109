/*
 * Builds the messages for Required and Need, starting with the owner's object path; both always
 * throw, as [[noreturn]] promises.
 */
#include "platform/scene/SceneField.h"

namespace platform::SceneField {

void Unset(const Component& owner, const char* field)
{
    throw LoadError(owner.Object().Path() + ": " + owner.TypeName() + "." + field + " is not set");
}

void Missing(const Component& owner, const char* what)
{
    throw LoadError(owner.Object().Path() + ": " + owner.TypeName() + " needs " + what);
}

} // namespace platform::SceneField
