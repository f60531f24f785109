#pragma once
#include <cstddef>

namespace platform {

class SceneObject;

// Parts that never move against each other drawn as one mesh per material:
// the renderers below a root (leaving out those below `stop`, a piece that
// moves on its own) that share a single material are baked into the first
// of them, and the others are switched off. A model of many primitives
// then costs a few draw calls instead of one a part.
class MeshBatch {
public:
    // How many renderers draw the merged parts afterwards.
    static std::size_t Merge(SceneObject& root, const SceneObject* stop = nullptr);
};

} // namespace platform
