#include "PhysicsFixture.h"

using namespace platform;
using namespace physics_test;

namespace {

using Strings = std::vector<std::string>;

class TriggerShapes : public PhysicsTest {};

// A trigger meets a body when the two shapes overlap, rounded edges and all
// (Bullet rounds a box's and a cylinder's edges by 0.04): just in and just out
// of reach across a face, past a turned box's corner, over a sphere's curve
// where a box would still reach, and for a tilted box, which is measured the
// general way.
TEST_F(TriggerShapes, MeetBodiesWhereTheirShapesOverlap)
{
    enum class Zone { Box, TurnedBox, TiltedBox, Sphere };
    enum class Shape { Cylinder, Capsule };
    const struct {
        const char* name;
        Zone zone;
        Shape body;
        Vector3 at;  // the body's centre from the zone's
        bool meets;
    } cases[] = {
        {"cylinder beside a box's face, in", Zone::Box, Shape::Cylinder, {1.39f, 0, 0}, true},
        {"cylinder beside a box's face, out", Zone::Box, Shape::Cylinder, {1.41f, 0, 0}, false},
        {"cylinder past a turned box's corner, in", Zone::TurnedBox, Shape::Cylinder, {1.78f, 0, 0}, true},
        {"cylinder past a turned box's corner, out", Zone::TurnedBox, Shape::Cylinder, {1.82f, 0, 0}, false},
        {"cylinder over a sphere, in", Zone::Sphere, Shape::Cylinder, {0, 1.89f, 0}, true},
        {"cylinder over a sphere, out", Zone::Sphere, Shape::Cylinder, {0, 1.91f, 0}, false},
        {"cylinder's rim by a sphere's curve, in", Zone::Sphere, Shape::Cylinder, {1.06f, 1.56f, 0}, true},
        {"cylinder's rim by a sphere's curve, out", Zone::Sphere, Shape::Cylinder, {1.11f, 1.61f, 0}, false},
        {"capsule over a box, in", Zone::Box, Shape::Capsule, {0, 1.09f, 0}, true},
        {"capsule over a box, out", Zone::Box, Shape::Capsule, {0, 1.11f, 0}, false},
        {"capsule beside a sphere, in", Zone::Sphere, Shape::Capsule, {1.29f, 0, 0}, true},
        {"capsule beside a sphere, out", Zone::Sphere, Shape::Capsule, {1.31f, 0, 0}, false},
        {"cylinder under a tilted box's corner, in", Zone::TiltedBox, Shape::Cylinder, {0, -1.92f, 0}, true},
        {"cylinder under a tilted box's corner, out", Zone::TiltedBox, Shape::Cylinder, {0, -1.97f, 0}, false},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x += 20.0f;  // each pair far from the others
        SceneObject& zone = Object("Zone", {x, 0, 0});
        if (c.zone == Zone::Sphere) {
            Sphere(zone, 1.0f, true);
        } else {
            Box(zone, {2, 1, 2}, true);
            if (c.zone == Zone::TurnedBox)
                zone.Transform().SetRotation(Euler(0, 45, 0));
            if (c.zone == Zone::TiltedBox)
                zone.Transform().SetRotation(Euler(0, 0, 45));
        }
        Log(zone);
        SceneObject& body = Object("Body", zone.Transform().Position() + c.at);
        Body(body);
        if (c.body == Shape::Cylinder) {
            auto& cylinder = body.AddComponent<CylinderCollider>();
            cylinder.SetRadius(0.4f);
            cylinder.SetHeight(1.8f);
        } else {
            auto& capsule = body.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.2f);
        }
        Live(zone);
        Live(body);
        Step();
        EXPECT_EQ(Take(), c.meets ? Strings{"Zone.Enter:Body"} : Strings{});
        engine.Destroy(zone);
        engine.Destroy(body);
        engine.Frame();
        Take();
    }
}

} // namespace
