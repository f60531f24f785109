/*
 * Maps a distance to a point on an arc by turning the object's forward direction about the
 * vertical axis. OnCreate fixes the arc length, CalculateDirection folds the distance into it and
 * yields a direction, and GetPosition scales that by the radius and caches it for GetDirection.
 */
#include "path/RadialWaypath.h"

#include <cmath>
#include "platform/core/Transform.h"

namespace Quill::Path {

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr int kGizmoChords = 20;
constexpr float kGizmoEndRadius = 0.1f;

float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
} // namespace

void RadialWaypath::Describe(platform::TypeBuilder<RadialWaypath>& t)
{
    t.Inherit<Waypath>().Field("_radius", &RadialWaypath::_radius).Field("_angle", &RadialWaypath::_angle);
}

// The circumference times the arc's share of 360 degrees: radius 2 and angle 90 give about 3.14.
void RadialWaypath::OnCreate() { totalDistance_ = (_radius * kTwoPi) * _angle / 360.0f; }

platform::Vector3 RadialWaypath::CalculateDirection(float distance) const
{
    const float total = totalDistance_;
    const float period = total * 2.0f;
    // Floor rounds down, so negative distances wrap too: with a period of 6, -1 becomes 5.
    const float repeated = Clamp(distance - std::floor(distance / period) * period, 0.0f, period);
    // Folds the second half back: with a total of 3, 5 becomes 3 - 2 = 1.
    const float pingPong = total - std::abs(repeated - total);
    const float fraction = Clamp(pingPong / total, 0.0f, 1.0f);
    // Fractions 0, 0.5 and 1 of a 180 degree arc give yaws of -90, 0 and 90.
    const float yaw = (2.0f * _angle * fraction - _angle) * 0.5f;
    return platform::RotateAboutY(Transform().Forward(), yaw);
}

platform::Vector3 RadialWaypath::GetPosition(float distance)
{
    _casheDistance = distance;
    _casheDirection = CalculateDirection(distance);
    return Transform().Position() + _casheDirection * _radius;
}

platform::Vector3 RadialWaypath::GetDirection(float distance)
{
    return distance == _casheDistance ? _casheDirection : CalculateDirection(distance);
}

Gizmos RadialWaypath::DrawGizmos()
{
    Gizmos gizmos;
    gizmos.color = _gizmosColor;
    const platform::Vector3 center = Transform().Position();
    const platform::Vector3 forward = Transform().Forward();
    platform::Vector3 previous{0.0f};
    // The inclusive bound visits both ends; the first point has no predecessor and so draws no
    // chord.
    for (int i = 0; i <= kGizmoChords; ++i) {
        const float yaw = -_angle * 0.5f + _angle * static_cast<float>(i) / kGizmoChords;
        const platform::Vector3 point = center + platform::RotateAboutY(forward, yaw) * _radius;
        if (i > 0)
            gizmos.lines.push_back({previous, point});
        if (i == 0 || i == kGizmoChords) {
            gizmos.lines.push_back({center, point});
            gizmos.spheres.push_back({point, kGizmoEndRadius});
        }
        previous = point;
    }
    return gizmos;
}

} // namespace Quill::Path

HOCKEY_COMPONENT(Quill::Path::RadialWaypath, RadialWaypath);
