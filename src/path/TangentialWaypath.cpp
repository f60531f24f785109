#include "path/TangentialWaypath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/geometric.hpp>
#include "platform/core/SceneObject.h"

namespace Quill::Path {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kPi = 3.1415927f;

// The turn from u to v about the vertical axis in degrees, positive toward
// the right. The arc cosine runs in double and is rounded back, so that the
// corners come out as in the paths the levels were tuned with.
float SignedTurn(const platform::Vector3& u, const platform::Vector3& v)
{
    const float denominator = std::sqrt(glm::dot(u, u) * glm::dot(v, v));
    float angle = 0.0f;
    if (denominator >= 1e-15f) {
        const float cosine = std::clamp(glm::dot(u, v) / denominator, -1.0f, 1.0f);
        angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * kRadToDeg;
    }
    const float crossY = u.z * v.x - u.x * v.z;
    return crossY >= 0.0f ? angle : -angle;
}

} // namespace

void TangentialWaypath::Describe(platform::TypeBuilder<TangentialWaypath>& t)
{
    t.Inherit<Waypath>()
        .Field("_steeringRadius", &TangentialWaypath::_steeringRadius)
        .Field("_steeringSectorsMaxLenght", &TangentialWaypath::_steeringSectorsMaxLenght)
        .Field("_inverseForward", &TangentialWaypath::_inverseForward);
}

void TangentialWaypath::OnCreate() { Initialize(); }

void TangentialWaypath::Initialize()
{
    const float radius = _steeringRadius;
    const float maxSector = _steeringSectorsMaxLenght;

    _points.clear();
    for (Waypoint* point : Object().GetComponentsInChildren<Waypoint>())
        _points.emplace_back(point);
    std::vector<platform::Vector3> p;
    p.reserve(_points.size());
    for (const auto& point : _points)
        p.push_back(point->Position());

    _wayPoints.clear();
    _wayDistances.clear();
    totalDistance_ = 0.0f;
    float carried = 0.0f;  // how far the previous corner's arc reaches into this segment
    const std::size_t n = p.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const platform::Vector3 dir = platform::Normalized(p[i + 1] - p[i]);
        if (i == 0 || carried != 0.0f)
            AddWayPoint(p[i] + dir * carried);
        const float length = glm::length(p[i] - p[i + 1]);

        float nextLength = std::numeric_limits<float>::max();
        float turn = 0.0f;
        if (i + 2 < n) {
            nextLength = glm::length(p[i + 1] - p[i + 2]);
            turn = SignedTurn(p[i + 1] - p[i], p[i + 2] - p[i + 1]);
        }

        const float halfTan = std::tan(turn * 0.5f * kDegToRad);
        float tangent = std::abs(radius * halfTan);
        // A tight corner: the circle would touch beyond a leg, so it shrinks.
        if (tangent > nextLength || tangent > length)
            tangent = std::min(length, nextLength);
        // Nor may the arc start before the previous one ended.
        if (tangent > length - carried)
            tangent = length - carried;

        if (tangent == 0.0f) {
            AddWayPoint(p[i + 1]);
        } else {
            const float arcRadius = std::abs(tangent / halfTan);
            const platform::Vector3 inside = platform::RotateAboutY(dir, turn >= 0.0f ? 90.0f : -90.0f);
            const platform::Vector3 start = p[i] + dir * (length - tangent);
            const platform::Vector3 center = start + inside * arcRadius;
            const float arcLength = std::abs(turn) * (arcRadius * kPi / 180.0f);
            // A non-positive piece length (or a count too large to hold)
            // leaves the corner without arc points.
            const float count = maxSector > 0.0f ? std::ceil(arcLength / maxSector) : 0.0f;
            const int sectors =
                count < static_cast<float>(std::numeric_limits<int>::max()) ? static_cast<int>(count) : 0;
            // The arc's end is the next segment's first point.
            for (int j = 0; j < sectors; ++j)
                AddWayPoint(center + platform::RotateAboutY(start - center, turn * static_cast<float>(j) / sectors));
        }
        carried = tangent;
    }
    _initialized = true;
}

void TangentialWaypath::AddWayPoint(const platform::Vector3& pos)
{
    if (!_wayPoints.empty()) {
        if (platform::Approximately(_wayPoints.back(), pos))
            return;
        const float distance = glm::length(_wayPoints.back() - pos);
        _wayDistances.push_back(distance);
        totalDistance_ += distance;
    }
    _wayPoints.push_back(pos);
}

platform::Vector3 TangentialWaypath::GetPosition(float distance, platform::Vector3& forward) const
{
    const std::size_t m = _wayPoints.size();
    // Fewer than two way points make no piece to stand on: the fallback below.
    if (m >= 2 && distance >= totalDistance_) {
        forward = _inverseForward ? platform::Normalized(_wayPoints[m - 2] - _wayPoints[m - 1])
                                  : platform::Normalized(_wayPoints[m - 1] - _wayPoints[m - 2]);
        return _wayPoints[m - 1];
    }
    for (std::size_t s = 0; s + 1 < m; ++s) {
        if (distance < _wayDistances[s]) {
            forward = platform::Normalized(_wayPoints[s + 1] - _wayPoints[s]);
            const platform::Vector3 position = _wayPoints[s] + forward * distance;
            if (_inverseForward)
                forward = platform::Normalized(_wayPoints[s] - _wayPoints[s + 1]);
            return position;
        }
        distance -= _wayDistances[s];
    }
    // Only rounding, a distance that is not a number or an unbuilt path gets here.
    forward = platform::Vector3(0.0f, 0.0f, _inverseForward ? -1.0f : 1.0f);
    return platform::Vector3(0.0f);
}

platform::Vector3 TangentialWaypath::GetPosition(float distance)
{
    platform::Vector3 forward;
    return GetPosition(distance, forward);
}

platform::Vector3 TangentialWaypath::GetDirection(float distance)
{
    platform::Vector3 forward;
    GetPosition(distance, forward);
    return forward;
}

Gizmos TangentialWaypath::DrawGizmos()
{
    if (!_initialized)
        Initialize();
    Gizmos gizmos;
    gizmos.color = _gizmosColor;
    for (std::size_t i = 0; i + 1 < _wayPoints.size(); ++i)
        gizmos.lines.push_back({_wayPoints[i], _wayPoints[i + 1]});
    return gizmos;
}

} // namespace Quill::Path

HOCKEY_COMPONENT(Quill::Path::TangentialWaypath, TangentialWaypath);
