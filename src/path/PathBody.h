#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quill::Path {

// The rigid body on a mover's object, as a mover in physics mode drives it:
// both calls place the body at once (a teleport, not a velocity or a force).
class PathBody : public platform::Component {
public:
    virtual void SetPosition(const platform::Vector3& position) = 0;
    virtual void SetRotation(const platform::Quaternion& rotation) = 0;
};

} // namespace Quill::Path
