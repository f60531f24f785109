#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include "platform/render/Mesh.h"
#include "support/Expect.h"

using namespace platform;

namespace {

struct ShapeCase {
    PrimitiveShape shape;
    Vector3 lo, hi;
    bool closed;
};

const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveShape::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
};

using Key = std::tuple<long, long, long>;
Key Quantise(const Vector3& p)
{
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(Mesh, PrimitivesHaveTheirDocumentedSizes)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(ShapeName(c.shape));
        const auto [lo, hi] = Mesh::Primitive(c.shape).Bounds();
        ExpectNear(lo, c.lo, 1e-4f);
        ExpectNear(hi, c.hi, 1e-4f);
    }
}

// Back faces are culled when drawing, so a triangle wound the wrong way is a
// hole in the picture: every face must turn counter-clockwise toward its
// vertex normals, and normals must be unit length.
TEST(Mesh, TrianglesFaceTheirNormals)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(ShapeName(c.shape));
        const Mesh& mesh = Mesh::Primitive(c.shape);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int faces = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
            const Vertex& v = mesh.vertices[mesh.indices[i + 2]];
            const Vector3 face = glm::cross(b.position - a.position, v.position - a.position);
            if (glm::length(face) < 1e-7f)
                continue;  // the pole of a lathed shape
            ++faces;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + v.normal), 0.0f) << "triangle " << i / 3;
        }
        EXPECT_GT(faces, 0);
        for (const Vertex& v : mesh.vertices)
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
}

// A closed shape has no gaps: every directed edge between two corners meets
// the same edge in the other direction in a neighbouring triangle.
TEST(Mesh, ClosedShapesHaveNoGaps)
{
    for (const ShapeCase& c : kShapes) {
        if (!c.closed)
            continue;
        SCOPED_TRACE(ShapeName(c.shape));
        const Mesh& mesh = Mesh::Primitive(c.shape);
        std::map<std::pair<Key, Key>, int> edges;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            Key k[3];
            for (int j = 0; j < 3; ++j)
                k[j] = Quantise(mesh.vertices[mesh.indices[i + j]].position);
            if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2])
                continue;
            for (int j = 0; j < 3; ++j)
                ++edges[{k[j], k[(j + 1) % 3]}];
        }
        int unmatched = 0;
        for (const auto& [edge, count] : edges) {
            const auto back = edges.find({edge.second, edge.first});
            if (count != 1 || back == edges.end() || back->second != 1)
                ++unmatched;
        }
        EXPECT_EQ(unmatched, 0);
    }
}

TEST(Mesh, PlaneTexturesRunAlongTheRink)
{
    // u grows with x and v with z, so the rink texture's far end is at +z.
    for (const Vertex& v : Mesh::Primitive(PrimitiveShape::Plane).vertices) {
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.z + 0.5f);
        ExpectNear(v.normal, kUp);
    }
}

} // namespace
