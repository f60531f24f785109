#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include "platform/core/Component.h"

namespace platform {

// A component as a T, or null: dynamic_cast's answer, worked out once for
// each concrete type of component and then read from a table. Parts are
// found by type in every frame and at every pointer event, and the casts'
// walks over type names were a tenth of a match. An object of a given
// concrete type is a T, or is not, always at the same offset, so the table
// answers exactly as the cast would. The table has room for more concrete
// types than the game has; were it full, the cast is asked each time. The
// game has no threads.
template <typename T>
T* ComponentCast(Component* component)
{
    if (!component)
        return nullptr;
    struct Seen {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the component to its T
        bool is = false;
    };
    constexpr std::size_t kSlots = 256;
    static Seen seen[kSlots];
    const std::type_info& type = typeid(*component);
    char* const at = reinterpret_cast<char*>(component);
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(&type) >> 3) % kSlots;
    for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
        Seen& entry = seen[slot];
        if (entry.type == &type)
            return entry.is ? reinterpret_cast<T*>(at + entry.offset) : nullptr;
        if (!entry.type) {
            T* cast = dynamic_cast<T*>(component);
            entry = {&type, cast ? reinterpret_cast<const char*>(cast) - at : 0, cast != nullptr};
            return cast;
        }
    }
    return dynamic_cast<T*>(component);
}

template <typename T>
const T* ComponentCast(const Component* component)
{
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace platform
