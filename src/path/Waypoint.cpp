/*
 * Reads a marker's position from its transform on each call, and draws one sphere of radius 0.2
 * there.
 */
#include "path/Waypoint.h"

#include "platform/core/Transform.h"

namespace Quill::Path {

namespace {
constexpr float kMarkerRadius = 0.2f;
}

platform::Vector3 Waypoint::Position() const { return Transform().Position(); }

Gizmos Waypoint::DrawGizmos() const
{
    Gizmos gizmos;
    gizmos.spheres.push_back({Position(), kMarkerRadius});
    return gizmos;
}

} // namespace Quill::Path

HOCKEY_COMPONENT(Quill::Path::Waypoint, Waypoint);
