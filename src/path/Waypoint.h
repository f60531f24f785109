#pragma once
#include "path/Gizmos.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace Quill::Path {

// A marker that a tangential path runs through.
class Waypoint : public platform::Component, public platform::DebugDrawable {
public:
    // The world position of the marker's object.
    platform::Vector3 Position() const;

    // The editor's drawing: a small sphere on the marker. The marker has no
    // colour of its own, so it keeps the drawing's default white.
    Gizmos DrawGizmos() const;
    void OnDrawDebug(platform::DebugDraw& draw) override { DrawGizmos().DrawInto(draw); }

    static void Describe(platform::TypeBuilder<Waypoint>&) {}
};

} // namespace Quill::Path
