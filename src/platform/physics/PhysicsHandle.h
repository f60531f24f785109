#pragma once
#include <cstdint>

namespace platform {

// Names a body or collider record of the physics world. The world checks the
// generation, so a handle to a removed record reads as nothing.
struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no record
    explicit operator bool() const { return generation != 0; }
};

} // namespace platform
