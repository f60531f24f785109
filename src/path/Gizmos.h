#pragma once
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/DebugDraw.h"

namespace Quill::Path {

// What a path or marker shows in the scene editor, as plain data for a
// renderer to draw: lines and wire spheres in one colour.
struct Gizmos {
    struct Line {
        platform::Vector3 from{0.0f};
        platform::Vector3 to{0.0f};
    };
    struct Sphere {
        platform::Vector3 center{0.0f};
        float radius = 0.0f;
    };

    platform::Color color{1.0f};
    std::vector<Line> lines;
    std::vector<Sphere> spheres;

    // Hands the drawing to the window's debug pass (--debug).
    void DrawInto(platform::DebugDraw& draw) const
    {
        for (const Line& line : lines)
            draw.Line(line.from, line.to, color);
        for (const Sphere& sphere : spheres)
            draw.Sphere(sphere.center, sphere.radius, color);
    }
};

} // namespace Quill::Path
