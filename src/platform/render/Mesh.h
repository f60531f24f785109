#pragma once
#include <cstdint>
#include <vector>
#include "platform/core/Math.h"
#include "platform/scene/FieldTraits.h"

namespace platform {

// The shapes the game builds its rinks, players and props from; scene files
// name them ("Box", "Sphere", "Cylinder", "Capsule", "Plane").
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Plane };

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// A triangle mesh generated in code. Each triangle (a, b, c) is ordered so
// that cross(b - a, c - a) points out of the shape. Sizes are one unit, centred on the origin and stretched by the
// object's scale: the box is 1 x 1 x 1, the sphere 1 across, the cylinder 1
// across and 1 high, the capsule 1 across and 2 high (both along y), and the
// plane 1 x 1 in x-z facing +y.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Shared, built on first use.
    static const Mesh& Primitive(PrimitiveShape shape);

    static Mesh Box();
    static Mesh Sphere(int segments = 24, int rings = 16);
    static Mesh Cylinder(int segments = 24);
    static Mesh Capsule(int segments = 24, int capRings = 8);
    static Mesh Plane();

    // The smallest and largest corner of the vertices.
    std::pair<Vector3, Vector3> Bounds() const;
};

const char* ShapeName(PrimitiveShape shape);

template <>
struct FieldTraits<PrimitiveShape> {
    static constexpr const char* kName = "shape name";
    static void Read(PrimitiveShape& out, const nlohmann::json& v, LoadContext&);
};

} // namespace platform
