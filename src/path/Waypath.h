#pragma once
#include "path/Gizmos.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace Quill::Path {

// A path described by distance along it: distance 0 is the start,
// TotalDistance() the end. Movers ask it where to stand and where to face.
class Waypath : public platform::Component, public platform::DebugDrawable {
public:
    float TotalDistance() const { return totalDistance_; }

    // A world position for a distance from the start.
    virtual platform::Vector3 GetPosition(float distance) = 0;
    // A unit vector or the zero vector; what it means is up to the kind of path.
    virtual platform::Vector3 GetDirection(float distance) = 0;

    // The editor's drawing of the path in its gizmo colour.
    virtual Gizmos DrawGizmos() = 0;
    void OnDrawDebug(platform::DebugDraw& draw) override { DrawGizmos().DrawInto(draw); }

    static void Describe(platform::TypeBuilder<Waypath>& t);

protected:
    float totalDistance_ = 0.0f;
    platform::Color _gizmosColor{1.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Quill::Path
