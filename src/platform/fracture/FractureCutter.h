#pragma once
#include <cstdint>
#include <random>
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

// Cuts a convex mesh (every primitive is one) into pieces: the cells of
// points scattered through its inside, each cell the part of the mesh nearer
// to its point than to any other. Cut faces are capped, so every piece is a
// closed convex mesh of its own, and together they make up the whole.
class FractureCutter {
public:
    struct Piece {
        platform::Mesh mesh;   // about `centre`: a vertex at v lies at centre + v
        Vector3 centre{0.0f};  // the piece's centre of volume, in the source's frame
        float volume = 0.0f;
    };

    // The source vertices are scaled first (a box stretched by its object's
    // scale breaks as the stretched box). Always `count` pieces for a count of
    // 1 or more, fewer only when the mesh has no inside to scatter through.
    static std::vector<Piece> Cut(const platform::Mesh& source, const Vector3& scale, int count,
                                  std::minstd_rand& random);

private:
    // The cells' points: `count` distinct points inside the convex mesh.
    static std::vector<Vector3> Scatter(const platform::Mesh& mesh, int count, std::minstd_rand& random);
};

} // namespace platform
