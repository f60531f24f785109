#include "platform/render/MeshBatch.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <glm/gtc/matrix_inverse.hpp>
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

bool Below(const SceneObject& part, const SceneObject* stop)
{
    for (const Transform* t = &part.Transform(); t && stop; t = t->Parent())
        if (&t->Object() == stop)
            return true;
    return false;
}

// Adds a part's mesh to the holder's, in the holder's own frame: the
// holder's drawing then puts every vertex and normal where the part would.
void Append(Mesh& into, const Mesh& part, const glm::mat4& holder, const glm::mat4& placed)
{
    const glm::mat4 toHolder = glm::inverse(holder) * placed;
    const glm::mat3 normals = glm::transpose(glm::mat3(holder)) * glm::inverseTranspose(glm::mat3(placed));
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    for (const Vertex& v : part.vertices)
        into.vertices.push_back({Vector3(toHolder * glm::vec4(v.position, 1.0f)), normals * v.normal, v.uv});
    // A mirroring placement turns the triangles over: keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(toHolder)) < 0.0f;
    for (std::size_t i = 0; i < part.indices.size(); ++i)
        into.indices.push_back(base + part.indices[mirrored && i % 3 != 0 ? i + (i % 3 == 1 ? 1 : -1) : i]);
}

} // namespace

std::size_t MeshBatch::Merge(SceneObject& root, const SceneObject* stop)
{
    struct Batch {
        MeshRenderer* holder;
        std::shared_ptr<Mesh> mesh;
    };
    std::vector<Batch> batches;
    for (MeshRenderer* part : root.GetComponentsInChildren<MeshRenderer>()) {
        // Parts tinted or shown through one by one keep their own drawing.
        if (!part->Enabled() || part->Materials().size() != 1 || part->HasPropertyBlock() ||
            part->SeenThrough().a > 0.0f || Below(part->Object(), stop))
            continue;
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [&](const Batch& b) { return b.holder->Materials()[0] == part->Materials()[0]; });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), {part, std::make_shared<Mesh>()});
        else
            part->SetEnabled(false);
        Append(*batch->mesh, part->Mesh(), batch->holder->Transform().LocalToWorld(), part->Transform().LocalToWorld());
    }
    for (Batch& b : batches)
        b.holder->SetMesh(std::move(b.mesh));
    return batches.size();
}

} // namespace platform
