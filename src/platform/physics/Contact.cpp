/*
 * Both lookups go through the other collider, so it must be set.
 */
#include "platform/physics/Contact.h"

#include "platform/physics/Collider.h"

namespace platform {

SceneObject& Contact::OtherObject() const { return other->Object(); }

Rigidbody* Contact::OtherBody() const { return other->AttachedRigidbody(); }

} // namespace platform
