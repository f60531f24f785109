#include "platform/render/DebugDraw.h"

#include <cmath>
#include <numbers>
#include "platform/core/Scene.h"

namespace platform {

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color) { segments_.push_back({from, to, color}); }

void DebugDraw::Circle(const Vector3& centre, const Vector3& axisA, const Vector3& axisB, float radius,
                       const Color& color, int segments)
{
    auto at = [&](int i) {
        // With 24 segments, i = 6 is a quarter turn and gives centre + axisB * radius; i = 24
        // comes back to the start and closes the ring.
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * std::numbers::pi_v<float>;
        return centre + (axisA * std::cos(a) + axisB * std::sin(a)) * radius;
    };
    for (int i = 0; i < segments; ++i)
        Line(at(i), at(i + 1), color);
}

void DebugDraw::Sphere(const Vector3& centre, float radius, const Color& color, int segments)
{
    Circle(centre, kRight, kUp, radius, color, segments);
    Circle(centre, kUp, kForward, radius, color, segments);
    Circle(centre, kForward, kRight, radius, color, segments);
}

void CollectDebugDrawing(Scene& scene, DebugDraw& draw)
{
    scene.ForEachActive([&draw](Component& c) {
        if (auto* drawable = ComponentCast<DebugDrawable>(&c))
            drawable->OnDrawDebug(draw);
    });
}

} // namespace platform
