#pragma once
#include <optional>

class btCollisionObject;

namespace platform {

// The gap between the cores of two shapes that stand upright (boxes turned
// about y alone, upright cylinders and capsules, spheres), worked out in closed
// form: each is a prism along y, a rectangle or a disc (a point for a sphere
// or a capsule's segment) over a height, so the gap is the gap across, in the
// plane of the ice, and the gap along y, put together. 0 when the cores
// overlap. Nothing for other shapes or poses, and for two boxes, which the
// general test measures.
std::optional<float> UprightCoreDistance(const btCollisionObject& a, const btCollisionObject& b);

} // namespace platform
