#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/DebugDraw.h"
#include "support/Expect.h"

using namespace platform;

namespace {

// Shows a segment from its object to one unit above it.
class Marker : public Component, public DebugDrawable {
public:
    void OnDrawDebug(DebugDraw& draw) override
    {
        const Vector3 p = Transform().Position();
        draw.Line(p, p + kUp, Color(1, 0, 0, 1));
    }
};

TEST(DebugDraw, OnlyEnabledDrawablesOfActiveObjectsDraw)
{
    Engine engine;
    Scene& scene = engine.ActiveScene();
    SceneObject& a = scene.CreateObject("A");
    a.Transform().SetPosition({1, 0, 0});
    a.AddComponent<Marker>();
    SceneObject& b = scene.CreateObject("B");
    Marker& bMarker = b.AddComponent<Marker>();
    SceneObject& c = scene.CreateObject("C");
    c.AddComponent<Marker>();
    for (SceneObject* o : {&a, &b, &c})
        scene.Create(*o);
    // B has its component disabled and C its whole object inactive, two separate ways to be left
    // out, so only A's segment remains.
    bMarker.SetEnabled(false);
    c.SetActive(false);

    DebugDraw draw;
    CollectDebugDrawing(scene, draw);
    ASSERT_EQ(draw.Segments().size(), 1u);
    ExpectNear(draw.Segments()[0].from, {1, 0, 0});
    ExpectNear(draw.Segments()[0].to, {1, 1, 0});
}

TEST(DebugDraw, SpheresAreThreeClosedCirclesOnTheSurface)
{
    DebugDraw draw;
    draw.Sphere({0, 2, 0}, 1.5f, Color(1.0f), 12);
    ASSERT_EQ(draw.Segments().size(), 36u);
    for (const auto& s : draw.Segments()) {
        EXPECT_NEAR(glm::length(s.from - Vector3(0, 2, 0)), 1.5f, 1e-5f);
        EXPECT_NEAR(glm::length(s.to - Vector3(0, 2, 0)), 1.5f, 1e-5f);
    }
    // Each circle fills 12 segments in a row, so segment 11 must end where segment 0 starts, then
    // 23 at 12 and 35 at 24.
    for (int circle = 0; circle < 3; ++circle)
        ExpectNear(draw.Segments()[circle * 12 + 11].to, draw.Segments()[circle * 12].from, 1e-5f);
    draw.Clear();
    EXPECT_TRUE(draw.Segments().empty());
}

} // namespace
