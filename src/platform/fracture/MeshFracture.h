#pragma once
#include <cstdint>
#include <random>

namespace platform {

class SceneObject;

// The engine's one fracture effect: breaks a prop into pieces that fly apart
// as short-lived bodies and fade out. Its settings stay for later requests.
//
// Fracture(object) cuts the mesh of the object's renderer (its own, else the
// first of its active descendants) into TargetFragments() convex pieces, each
// a body of the piece's share of the mass, thrown outward from the object's
// centre (never downward) and a little upward: Force() is the blast's acceleration over
// kBlastSeconds, so every piece leaves at Force() x kBlastSeconds units per
// second whatever its mass (on top of the object's own velocity), never so
// fast upward that it would rise over the object's top. The pieces are
// debris (Rigidbody::Debris): they meet only what has no body, so a prop no
// taller than the walls around it keeps its pieces inside them. The
// object's colliders, its descendants' too, leave the world at once, so the
// rest of the step no longer meets it; the object itself is removed at the
// end of the frame. A request for an object already on its way out (broken
// earlier in the frame, or destroyed) does nothing. The cuts draw from a
// random stream of their own, so breaking props never shifts the game's draws.
class MeshFracture {
public:
    static constexpr float kBlastSeconds = 0.15f;
    static constexpr float kLifetime = 1.5f;   // scaled seconds a piece lasts
    static constexpr float kFadeTime = 0.75f;  // the last part of it, fading
    static constexpr float kDensity = 1.0f;    // mass per cubic unit of a prop without a body

    explicit MeshFracture(std::uint32_t seed = 1) : random_(seed) {}

    int TargetFragments() const { return targetFragments_; }
    void SetTargetFragments(int count) { targetFragments_ = count; }
    float Force() const { return force_; }
    void SetForce(float force) { force_ = force; }

    void Fracture(SceneObject& object);

private:
    // Spawns the flying pieces of the object's mesh.
    void Throw(SceneObject& object);

    int targetFragments_ = 10;
    float force_ = 30.0f;
    std::minstd_rand random_;
};

} // namespace platform
