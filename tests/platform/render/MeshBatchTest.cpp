#include <gtest/gtest.h>

#include <glm/gtc/matrix_inverse.hpp>
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace {

// A model of boxes: two red ones placed apart, a red one turned inside out
// (a mirroring scale), a blue one, and a red one on a piece that moves by itself.
class MeshBatchTest : public ::testing::Test {
protected:
    MeshBatchTest()
    {
        Scene& scene = engine.ActiveScene();
        root = &scene.CreateObject("Model");
        root->Transform().SetPosition({5.0f, 0.0f, -2.0f});
        Part("Red", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, red);
        Part("Turned", {0, 2, 0}, {30, 45, 10}, {0.5f, 2, 1}, red);
        Part("Mirrored", {0, 0, 3}, {0, 20, 0}, {-1, 1, 1}, red);
        Part("Blue", {-2, 0, 0}, {0, 0, 0}, {1, 1, 1}, blue);
        moving = &Part("Arm", {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, red);
        scene.Create(*root);
    }
    MeshRenderer& Part(const char* name, Vector3 at, Vector3 turn, Vector3 scale, const Color& colour)
    {
        SceneObject& o = engine.ActiveScene().CreateObject(name);
        o.Transform().SetParent(&root->Transform(), false);
        o.Transform().SetLocalPosition(at);
        o.Transform().SetLocalRotation(Euler(turn));
        o.Transform().SetLocalScale(scale);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.Materials()[0].SetColor("_Color", colour);
        return r;
    }
    MeshRenderer& Named(const char* name) { return *engine.ActiveScene().Find(std::string("Model/") + name)->GetComponent<MeshRenderer>(); }

    Engine engine;
    SceneObject* root = nullptr;
    MeshRenderer* moving = nullptr;
    const Color red{0.9f, 0.1f, 0.1f, 1.0f}, blue{0.1f, 0.2f, 0.9f, 1.0f};
};

TEST_F(MeshBatchTest, OneMeshAMaterialDrawsEveryPartWhereItStood)
{
    const Mesh& box = Mesh::Primitive(PrimitiveShape::Box);
    EXPECT_EQ(MeshBatch::Merge(*root, &moving->Object()), 2u);
    MeshRenderer& holder = Named("Red");
    EXPECT_TRUE(holder.Enabled());
    EXPECT_FALSE(Named("Turned").Enabled());
    EXPECT_FALSE(Named("Mirrored").Enabled());
    EXPECT_TRUE(Named("Blue").Enabled()) << "a material of its own";
    EXPECT_TRUE(moving->Enabled());
    EXPECT_EQ(moving->CustomMesh(), nullptr) << "the moving piece keeps its own drawing";
    const Mesh& merged = holder.Mesh();
    ASSERT_EQ(merged.vertices.size(), 3 * box.vertices.size());
    ASSERT_EQ(merged.indices.size(), 3 * box.indices.size());

    // Each part's vertices and normals land in the world where its own drawing put them,
    // and its triangles still face out.
    const glm::mat4 drawn = holder.Transform().LocalToWorld();
    const glm::mat3 drawnNormals = glm::inverseTranspose(glm::mat3(drawn));
    const char* parts[] = {"Red", "Turned", "Mirrored"};
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(parts[p]);
        const glm::mat4 placed = Named(parts[p]).Transform().LocalToWorld();
        const glm::mat3 placedNormals = glm::inverseTranspose(glm::mat3(placed));
        for (std::size_t i = 0; i < box.vertices.size(); ++i) {
            const Vertex& own = box.vertices[i];
            const Vertex& got = merged.vertices[p * box.vertices.size() + i];
            EXPECT_LT(glm::length(Vector3(drawn * glm::vec4(got.position, 1)) - Vector3(placed * glm::vec4(own.position, 1))), 1e-4f);
            EXPECT_LT(glm::length(glm::normalize(drawnNormals * got.normal) - glm::normalize(placedNormals * own.normal)), 1e-4f);
        }
        for (std::size_t t = p * box.indices.size(); t < (p + 1) * box.indices.size(); t += 3) {
            const auto world = [&](std::size_t k) { return Vector3(drawn * glm::vec4(merged.vertices[merged.indices[t + k]].position, 1)); };
            const Vector3 normal = drawnNormals * merged.vertices[merged.indices[t]].normal;
            EXPECT_GT(glm::dot(glm::cross(world(1) - world(0), world(2) - world(0)), normal), 0.0f) << "triangle " << t;
        }
    }
}

} // namespace
