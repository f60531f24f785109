#pragma once

namespace platform {

// Broadphase groups. Kinematic bodies meet dynamic bodies and triggers only;
// static colliders never meet each other; every collider answers rays. Level
// ground is static, but bodies held on it (no motion along y, no tilting)
// leave it out: nothing could pass between them. Debris (the flying pieces of
// a broken prop) meets only what stands still, never a body, another piece,
// a trigger or a ray.
enum BroadphaseGroup : int {
    kDynamic = 1 << 0,
    kKinematic = 1 << 1,
    kStatic = 1 << 2,
    kStaticTrigger = 1 << 3,
    kBodyTrigger = 1 << 4,
    kRay = 1 << 5,
    kGround = 1 << 6,
    kDebris = 1 << 7,
};

// The groups that a collider of the given group meets.
int MaskOf(int group);

} // namespace platform
