#include "platform/fracture/FractureCutter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {
namespace {

using Polygon = std::vector<Vertex>;

// Nearer than this to a cutting plane counts as on it.
constexpr float kOnPlane = 1e-6f;
constexpr float kSamePoint = 1e-5f;

Vertex Between(const Vertex& a, const Vertex& b, float t)
{
    return {glm::mix(a.position, b.position, t), Normalized(glm::mix(a.normal, b.normal, t)), glm::mix(a.uv, b.uv, t)};
}

// Two axes across a unit normal, with cross(u, v) = normal.
void Across(const Vector3& normal, Vector3& u, Vector3& v)
{
    const Vector3 helper = std::abs(normal.y) < 0.9f ? kUp : kRight;
    u = Normalized(glm::cross(helper, normal));
    v = glm::cross(normal, u);
}

// Keeps the part of a closed convex piece on the side of the plane where
// dot(normal, x) <= offset, and closes the cut with a face of its own.
std::vector<Polygon> Clip(const std::vector<Polygon>& piece, const Vector3& normal, float offset)
{
    std::vector<Polygon> kept;
    std::vector<Vector3> cut;
    bool removed = false;
    for (const Polygon& polygon : piece) {
        Polygon part;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vertex& a = polygon[i];
            const Vertex& b = polygon[(i + 1) % polygon.size()];
            const float da = glm::dot(normal, a.position) - offset;
            const float db = glm::dot(normal, b.position) - offset;
            if (da <= kOnPlane) {
                part.push_back(a);
                if (da >= -kOnPlane)
                    cut.push_back(a.position);
            } else {
                removed = true;
            }
            if ((da < -kOnPlane && db > kOnPlane) || (da > kOnPlane && db < -kOnPlane)) {
                const Vertex crossing = Between(a, b, da / (da - db));
                part.push_back(crossing);
                cut.push_back(crossing.position);
            }
        }
        if (part.size() >= 3)
            kept.push_back(std::move(part));
    }
    if (!removed)
        return kept;

    // The cut face: its corners in turn about its centre, facing out of the kept part.
    std::vector<Vector3> corners;
    for (const Vector3& p : cut)
        if (std::none_of(corners.begin(), corners.end(),
                         [&](const Vector3& q) { return glm::distance(p, q) < kSamePoint; }))
            corners.push_back(p);
    if (corners.size() < 3)
        return kept;
    Vector3 centre(0.0f);
    for (const Vector3& p : corners)
        centre += p;
    centre /= static_cast<float>(corners.size());
    Vector3 u, v;
    Across(normal, u, v);
    std::sort(corners.begin(), corners.end(), [&](const Vector3& p, const Vector3& q) {
        return std::atan2(glm::dot(p - centre, v), glm::dot(p - centre, u)) <
               std::atan2(glm::dot(q - centre, v), glm::dot(q - centre, u));
    });
    Polygon face;
    for (const Vector3& p : corners)
        face.push_back({p, normal, {glm::dot(p, u), glm::dot(p, v)}});
    kept.push_back(std::move(face));
    return kept;
}

struct Plane {
    Vector3 normal;
    float offset;
};

// The planes of the faces, each facing away from the middle of the vertices
// (which lies inside a convex mesh), whichever way its triangle turns.
std::vector<Plane> FacePlanes(const Mesh& mesh)
{
    Vector3 middle(0.0f);
    for (const Vertex& v : mesh.vertices)
        middle += v.position;
    middle /= static_cast<float>(std::max<std::size_t>(mesh.vertices.size(), 1));
    std::vector<Plane> planes;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]].position;
        const Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const Vector3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f)
            continue;  // the pinched triangles at a sphere's poles
        Vector3 unit = glm::normalize(n);
        if (glm::dot(unit, a - middle) < 0.0f)
            unit = -unit;
        planes.push_back({unit, glm::dot(unit, a)});
    }
    return planes;
}

Mesh Scaled(const Mesh& source, const Vector3& scale)
{
    Mesh mesh = source;
    for (Vertex& v : mesh.vertices) {
        v.position *= scale;
        // Normals stretch the other way, so they stay square to the faces.
        v.normal = Normalized(v.normal / glm::max(glm::abs(scale), Vector3(1e-6f)) * glm::sign(scale));
    }
    return mesh;
}

} // namespace

std::vector<Vector3> FractureCutter::Scatter(const Mesh& mesh, int count, std::minstd_rand& random)
{
    std::vector<Vector3> points;
    if (count <= 0 || mesh.vertices.empty())
        return points;
    const auto [lo, hi] = mesh.Bounds();
    const std::vector<Plane> planes = FacePlanes(mesh);
    const float spacing = glm::length(hi - lo) * 1e-3f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int attempt = 0; attempt < count * 200 && static_cast<int>(points.size()) < count; ++attempt) {
        const Vector3 p = lo + (hi - lo) * Vector3(unit(random), unit(random), unit(random));
        const bool inside = std::all_of(planes.begin(), planes.end(), [&](const Plane& plane) {
            return glm::dot(plane.normal, p) <= plane.offset + kOnPlane;
        });
        const bool apart = std::all_of(points.begin(), points.end(),
                                       [&](const Vector3& q) { return glm::distance(p, q) > spacing; });
        if (inside && apart)
            points.push_back(p);
    }
    return points;
}

std::vector<FractureCutter::Piece> FractureCutter::Cut(const Mesh& source, const Vector3& scale, int count,
                                                       std::minstd_rand& random)
{
    const Mesh mesh = Scaled(source, scale);
    std::vector<Polygon> whole;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        whole.push_back({mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                         mesh.vertices[mesh.indices[i + 2]]});

    const std::vector<Vector3> seeds = Scatter(mesh, count, random);
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::vector<Polygon> cell = whole;
        for (std::size_t j = 0; j < seeds.size() && !cell.empty(); ++j) {
            if (j == i)
                continue;
            // The half nearer to seed i: the plane halfway between the two, facing seed j.
            const Vector3 normal = glm::normalize(seeds[j] - seeds[i]);
            cell = Clip(cell, normal, glm::dot(normal, (seeds[i] + seeds[j]) * 0.5f));
        }

        Piece piece;
        Vector3 weighted(0.0f), average(0.0f);
        int corners = 0;
        for (const Polygon& polygon : cell) {
            for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
                const Vector3 a = polygon[0].position, b = polygon[k].position, c = polygon[k + 1].position;
                if (glm::length(glm::cross(b - a, c - a)) < 1e-10f)
                    continue;
                const auto base = static_cast<std::uint32_t>(piece.mesh.vertices.size());
                piece.mesh.vertices.insert(piece.mesh.vertices.end(), {polygon[0], polygon[k], polygon[k + 1]});
                piece.mesh.indices.insert(piece.mesh.indices.end(), {base, base + 1, base + 2});
                // Volume by tetrahedra from the seed, which lies inside the cell.
                const Vector3 o = seeds[i];
                const float six = glm::dot(a - o, glm::cross(b - o, c - o));
                piece.volume += six / 6.0f;
                weighted += (o + a + b + c) * 0.25f * (six / 6.0f);
                average += a + b + c;
                corners += 3;
            }
        }
        if (corners == 0)
            continue;
        // A flat piece (a broken plane) has no volume to weigh its centre by.
        piece.centre = piece.volume > 1e-9f ? weighted / piece.volume : average / static_cast<float>(corners);
        piece.volume = std::max(piece.volume, 0.0f);
        for (Vertex& v : piece.mesh.vertices)
            v.position -= piece.centre;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace platform
