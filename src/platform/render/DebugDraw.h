#pragma once
#include <vector>
#include "platform/core/Math.h"

namespace platform {

class Scene;

// Lines and wire spheres that components draw to show what the game works
// with (the gates' aim segments and arc, paths); the window shows them over
// the scene with --debug.
class DebugDraw {
public:
    struct Segment {
        Vector3 from, to;
        Color color;
    };

    void Line(const Vector3& from, const Vector3& to, const Color& color);
    // A circle in the plane of two unit axes at right angles.
    void Circle(const Vector3& centre, const Vector3& axisA, const Vector3& axisB, float radius, const Color& color,
                int segments = 24);
    // Three circles about the centre, across x, y and z.
    void Sphere(const Vector3& centre, float radius, const Color& color, int segments = 24);

    const std::vector<Segment>& Segments() const { return segments_; }
    void Clear() { segments_.clear(); }

private:
    std::vector<Segment> segments_;
};

// A component that shows itself in debug drawing. Called once per drawn
// frame for each enabled component of an active object; not const, since a
// path may have to build itself before it can be drawn.
class DebugDrawable {
public:
    virtual ~DebugDrawable() = default;
    virtual void OnDrawDebug(DebugDraw& draw) = 0;
};

// Asks every enabled component of an active object of the scene that is
// DebugDrawable to draw itself.
void CollectDebugDrawing(Scene& scene, DebugDraw& draw);

} // namespace platform
