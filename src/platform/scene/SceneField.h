#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"

// What a component takes for granted in its scene: a reference set in the
// scene file, or a part it finds by type (the level's puck, the body on its
// own object). Missing, it is a scene error naming the object, the component
// and the field or part, not a crash; the scene manager adds the file.
namespace platform::SceneField {

// "Screens/Canvas: UIController._gamePanel is not set"
[[noreturn]] void Unset(const Component& owner, const char* field);
// "UserPlayer: Player needs a Gates in the scene"
[[noreturn]] void Missing(const Component& owner, const char* what);

template <typename T>
T& Required(const Component& owner, const Ref<T>& ref, const char* field)
{
    if (T* target = ref.Get())
        return *target;
    Unset(owner, field);
}

// what says where it was looked for: "a Puck in the scene", "a Rigidbody on its object".
template <typename T>
T& Need(const Component& owner, T* part, const char* what)
{
    if (part)
        return *part;
    Missing(owner, what);
}

} // namespace platform::SceneField
