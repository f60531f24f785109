/*
 * Generates the primitive meshes and matches their scene names to shapes. Round shapes start as a
 * profile running from top to bottom, which is cut into strips and turned about the y axis by
 * Lathe; flat ones are put together from Quad. Both helpers append to the mesh and offset their
 * indices by the vertices already there, so one mesh can be built from several calls.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// A point of a profile turned about the y axis: its distance from the axis,
// its height and its normal in the (outward, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

// Turns strips of a profile (each from an upper point to a lower one) about
// the y axis. Strips keep their own vertices so that hard edges stay hard.
void Lathe(Mesh& mesh, const std::vector<std::array<ProfilePoint, 2>>& strips, int segments, float vTop, float vBottom)
{
    // The profile's whole length, so that v advances with distance along it and the texture is not
    // squeezed where strips are short.
    float total = 0.0f;
    for (const auto& s : strips)
        total += std::hypot(s[0].radius - s[1].radius, s[0].y - s[1].y);
    float along = 0.0f;
    for (const auto& strip : strips) {
        const float length = std::hypot(strip[0].radius - strip[1].radius, strip[0].y - strip[1].y);
        const std::uint32_t base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int k = 0; k < 2; ++k) {
            const ProfilePoint& p = strip[k];
            const float t = total > 0.0f ? (along + (k == 0 ? 0.0f : length)) / total : 0.0f;
            const float v = vTop + (vBottom - vTop) * t;
            // One vertex more than there are segments: the first and last share a position but
            // have u 0 and 1, so the texture closes without running backwards over the last
            // segment.
            for (int i = 0; i <= segments; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(segments);
                const float theta = u * 2.0f * std::numbers::pi_v<float>;
                const float c = std::cos(theta), s = std::sin(theta);
                mesh.vertices.push_back(
                    {{p.radius * c, p.y, p.radius * s}, Normalized(Vector3{p.normalOut * c, p.normalUp, p.normalOut * s}),
                     {u, v}});
            }
        }
        along += length;
        const auto row = static_cast<std::uint32_t>(segments + 1);
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // a and d lie on the upper row, b and c below them on the lower. With 24 segments a
            // row has 25 vertices, so the first quad of a strip is a = 0, d = 1, b = 25, c = 26,
            // counted from base.
            const std::uint32_t a = base + i, d = base + i + 1, b = base + row + i, c = base + row + i + 1;
            // Rising angles and a downward profile: cross(c - a, b - a) points outward.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
        }
    }
}

// Points along a quarter circle of radius r about height centreY, from the
// pole (up = +1 or -1) to the equator.
std::vector<ProfilePoint> Arc(float r, float centreY, int rings, float up)
{
    // On a circle the normal is the unit direction from the centre, so sine and cosine serve for
    // both position and normal.
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= rings; ++i) {
        const float phi = static_cast<float>(i) / static_cast<float>(rings) * std::numbers::pi_v<float> / 2.0f;
        const float out = std::sin(phi), vertical = std::cos(phi) * up;
        points.push_back({r * out, centreY + r * vertical, out, vertical});
    }
    return points;
}

void AddStrips(std::vector<std::array<ProfilePoint, 2>>& strips, const std::vector<ProfilePoint>& points)
{
    // Neighbouring strips repeat the point they share. Its normal is the same in both, so the join
    // still shades smoothly. The bound is written as i + 1 so that an empty list does not wrap
    // below zero.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        strips.push_back({points[i], points[i + 1]});
}

void Quad(Mesh& mesh, const Vector3& normal, const Vector3& tangent, const Vector3& bitangent)
{
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vector2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The normal is also the offset from the origin: halved, it puts the face half a unit out, and
    // the corners at -1 and 1 become positions at -0.5 and 0.5 and uvs at 0 and 1.
    for (const Vector2& c : corners)
        mesh.vertices.push_back({(normal + tangent * c.x + bitangent * c.y) * 0.5f, normal, (c + 1.0f) * 0.5f});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

Mesh Mesh::Box()
{
    Mesh mesh;
    // Each face's tangent x bitangent is its normal, so its triangles face outward.
    Quad(mesh, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    Quad(mesh, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    Quad(mesh, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    Quad(mesh, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    Quad(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    Quad(mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    return mesh;
}

Mesh Mesh::Plane()
{
    Mesh mesh;
    // A zero normal keeps the quad at the origin instead of half a unit above it. The winding
    // comes from the tangents alone, and x cross -z is +y, so it faces up; the real normal is
    // filled in below.
    Quad(mesh, {0, 0, 0}, {1, 0, 0}, {0, 0, -1});
    for (Vertex& v : mesh.vertices) {
        v.normal = kUp;
        // Replaces Quad's uv, whose v would fall as z rises: here the corner at x = -0.5, z = -0.5
        // gets (0, 0).
        v.uv = {v.position.x + 0.5f, v.position.z + 0.5f};
    }
    return mesh;
}

Mesh Mesh::Sphere(int segments, int rings)
{
    Mesh mesh;
    std::vector<ProfilePoint> points;
    // A half circle from the top pole (phi 0) to the bottom one (phi pi), so the default 16 rings
    // give 17 points and 16 strips.
    for (int i = 0; i <= rings; ++i) {
        const float phi = static_cast<float>(i) / static_cast<float>(rings) * std::numbers::pi_v<float>;
        points.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
    }
    std::vector<std::array<ProfilePoint, 2>> strips;
    AddStrips(strips, points);
    Lathe(mesh, strips, segments, 1.0f, 0.0f);
    return mesh;
}

Mesh Mesh::Cylinder(int segments)
{
    Mesh mesh;
    const float r = 0.5f, h = 0.5f;
    // The caps and the side are separate calls, so the rim has one set of vertices with upright
    // normals and one with outward normals. Each cap keeps a single v, the one the side has at
    // that rim.
    Lathe(mesh, {{ProfilePoint{0, h, 0, 1}, ProfilePoint{r, h, 0, 1}}}, segments, 1.0f, 1.0f);
    Lathe(mesh, {{ProfilePoint{r, h, 1, 0}, ProfilePoint{r, -h, 1, 0}}}, segments, 1.0f, 0.0f);
    Lathe(mesh, {{ProfilePoint{r, -h, 0, -1}, ProfilePoint{0, -h, 0, -1}}}, segments, 0.0f, 0.0f);
    return mesh;
}

Mesh Mesh::Capsule(int segments, int capRings)
{
    Mesh mesh;
    const float r = 0.5f;
    std::vector<ProfilePoint> points = Arc(r, 0.5f, capRings, 1.0f);
    std::vector<ProfilePoint> lower = Arc(r, -0.5f, capRings, -1.0f);
    // The lower arc also runs from pole to equator, so it is added in reverse to keep the profile
    // going down. The strip between the two equators, from y = 0.5 to -0.5, becomes the straight
    // side.
    points.insert(points.end(), lower.rbegin(), lower.rend());
    std::vector<std::array<ProfilePoint, 2>> strips;
    AddStrips(strips, points);
    Lathe(mesh, strips, segments, 1.0f, 0.0f);
    return mesh;
}

const Mesh& Mesh::Primitive(PrimitiveShape shape)
{
    // The first call builds all five, whichever shape is asked for; the returned references stay
    // valid until the program ends.
    static const Mesh box = Box(), sphere = Sphere(), cylinder = Cylinder(), capsule = Capsule(), plane = Plane();
    switch (shape) {
    case PrimitiveShape::Sphere: return sphere;
    case PrimitiveShape::Cylinder: return cylinder;
    case PrimitiveShape::Capsule: return capsule;
    case PrimitiveShape::Plane: return plane;
    case PrimitiveShape::Box: break;
    }
    return box;
}

std::pair<Vector3, Vector3> Mesh::Bounds() const
{
    if (vertices.empty())
        return {Vector3{0.0f}, Vector3{0.0f}};
    // Starts from a real vertex, not from zero, so that a mesh lying away from the origin does not
    // get the origin in its bounds.
    Vector3 lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo, hi};
}

namespace {
// The shapes a scene can name. A new one has to be added here and in ShapeName, which otherwise
// calls it "Box".
constexpr PrimitiveShape kShapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                      PrimitiveShape::Capsule, PrimitiveShape::Plane};
}

const char* ShapeName(PrimitiveShape shape)
{
    switch (shape) {
    case PrimitiveShape::Sphere: return "Sphere";
    case PrimitiveShape::Cylinder: return "Cylinder";
    case PrimitiveShape::Capsule: return "Capsule";
    case PrimitiveShape::Plane: return "Plane";
    case PrimitiveShape::Box: break;
    }
    return "Box";
}

void FieldTraits<PrimitiveShape>::Read(PrimitiveShape& out, const nlohmann::json& v, LoadContext&)
{
    // Names must match exactly, including case. Anything else, a value that is not a string
    // included, ends at the throw with out unchanged.
    if (v.is_string())
        for (PrimitiveShape shape : kShapes)
            if (v.get<std::string>() == ShapeName(shape)) {
                out = shape;
                return;
            }
    ThrowExpected("\"Box\", \"Sphere\", \"Cylinder\", \"Capsule\" or \"Plane\"", v);
}

} // namespace platform
