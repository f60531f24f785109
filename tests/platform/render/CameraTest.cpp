#include <gtest/gtest.h>

#include <cmath>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/Expect.h"

using namespace platform;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The tag, pose and camera are all in place before Create is called. An empty tag leaves the
    // object's own tag alone.
    Camera& AddCamera(const std::string& name, const Vector3& position, const Vector3& euler, const std::string& tag = "")
    {
        SceneObject& o = engine.ActiveScene().CreateObject(name);
        if (!tag.empty())
            o.SetTag(tag);
        o.Transform().SetPosition(position);
        o.Transform().SetEulerAngles(euler);
        Camera& camera = o.AddComponent<Camera>();
        engine.ActiveScene().Create(o);
        return camera;
    }

    // GoogleTest builds a new fixture for each test, so a screen size set in one does not carry
    // into the next.
    Engine engine;
};

// The level camera looks down on the rink: screen right is world +x and
// screen up is world +z.
TEST_F(CameraTest, ATopDownCameraShowsXToTheRightAndZUp)
{
    // A pitch of 90 degrees turns the view from +z to straight down, so the origin lies 20 units
    // ahead, at the centre of the screen.
    const Camera& camera = AddCamera("Main", {0, 20, 0}, {90, 0, 0});
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {270, 480, 20}, 1e-3f);
    const Vector3 right = camera.WorldToScreenPoint({3, 0, 0});
    const Vector3 up = camera.WorldToScreenPoint({0, 0, 3});
    EXPECT_GT(right.x, 270.0f + 10.0f);
    EXPECT_NEAR(right.y, 480.0f, 1e-3f);
    EXPECT_NEAR(up.x, 270.0f, 1e-3f);
    EXPECT_GT(up.y, 480.0f + 10.0f);
    EXPECT_NEAR(right.x - 270.0f, up.y - 480.0f, 1e-3f) << "square pixels";
}

// At the edge of the vertical field of view a point lands on the screen's
// top edge, whatever the screen size: the frustum follows the screen.
TEST_F(CameraTest, TheFrustumEdgesMeetTheScreenEdges)
{
    Camera& camera = AddCamera("Main", {1, 2, 3}, {0, 0, 0});
    // Tangent of half the 60 degree vertical view the camera starts with: at depth 10 the top edge
    // is 10 * tan(30) = 5.77 units above the axis.
    const float half = std::tan(glm::radians(30.0f));
    for (const Vector2 size : {Vector2(540, 960), Vector2(1080, 1920), Vector2(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        engine.Input().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        const float d = 10.0f, aspect = size.x / size.y;
        ExpectNear(camera.WorldToScreenPoint({1, 2, 3 + d}), {size.x / 2, size.y / 2, d}, 1e-2f);
        ExpectNear(camera.WorldToScreenPoint({1, 2 + d * half, 3 + d}), {size.x / 2, size.y, d}, 1e-2f);
        ExpectNear(camera.WorldToScreenPoint({1 - d * half * aspect, 2 - d * half, 3 + d}), {0, 0, d}, 1e-2f);
    }
    // Half of 90 degrees has a tangent of 1, so at depth 4 the top edge is 4 units up.
    camera.SetFieldOfView(90.0f);
    engine.Input().SetScreenSize(540, 960);
    ExpectNear(camera.WorldToScreenPoint({1, 2 + 4, 3 + 4}), {270, 960, 4}, 1e-2f);
}

// With a narrowest aspect, a point at the side edge of a 9:16 view stays at
// the side edge on taller screens, and wider screens keep the vertical view.
TEST_F(CameraTest, ANarrowScreenKeepsTheViewAcrossOfTheNarrowestAspect)
{
    Camera& camera = AddCamera("Main", {0, 0, 0}, {0, 0, 0});
    camera.SetNarrowestAspect(0.5625f);
    const float half = std::tan(glm::radians(30.0f));
    const Vector3 sideEdge{half * 0.5625f * 10.0f, 0, 10}, topEdge{0, half * 10.0f, 10};
    const struct {
        int width, height;
        bool sideOnEdge, topOnEdge;
    } screens[] = {
        {540, 960, true, true}, {1080, 2340, true, false}, {1440, 3200, true, false}, {1536, 2048, false, true}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        engine.Input().SetScreenSize(s.width, s.height);
        const Vector3 side = camera.WorldToScreenPoint(sideEdge), top = camera.WorldToScreenPoint(topEdge);
        if (s.sideOnEdge)
            EXPECT_NEAR(side.x, static_cast<float>(s.width), 0.05f);
        else
            EXPECT_LT(side.x, static_cast<float>(s.width) - 50.0f) << "a wide screen shows more across";
        if (s.topOnEdge)
            EXPECT_NEAR(top.y, static_cast<float>(s.height), 0.05f);
        else
            EXPECT_LT(top.y, static_cast<float>(s.height) - 50.0f) << "a tall screen shows more above";
    }
    // Without the limit the vertical view is fixed again, and a 1080x2340 screen reaches only 2.66
    // units to the side at depth 10. The point at 3.25 then lands near x = 1198, past the right
    // edge at 1080.
    camera.SetNarrowestAspect(0.0f);
    engine.Input().SetScreenSize(1080, 2340);
    EXPECT_GT(camera.WorldToScreenPoint(sideEdge).x, 1100.0f) << "without it the sides fall off";
}

// A screen wider than the widest aspect sees the ice from lower and nearer:
// the view swings toward the horizon about the point it looks at on the ice,
// which stays in the middle of the screen; narrower screens keep the pose.
TEST_F(CameraTest, AWideScreenSeesTheIceFromLowerAndNearer)
{
    Camera& camera = AddCamera("Main", {0, 24, -12}, {64, 0, 0});
    camera.SetWidestAspect(0.75f);
    camera.SetWideFraming(24.0f, 0.25f);
    const Vector3 pivot{0, 0, -12 + 24 / std::tan(glm::radians(64.0f))};
    const float reach = glm::length(pivot - Vector3(0, 24, -12));
    const struct {
        int width, height;
        float pitch, distance;  // of the view, in degrees and world units
    } screens[] = {
        {540, 960, 64, reach},
        {1536, 2048, 64, reach},
        {2048, 1536, 64 - 24 * (4.0f / 3 - 0.75f) / 0.75f, reach * (1 - 0.25f * (4.0f / 3 - 0.75f) / 0.75f)},
        {2340, 1080, 40, reach * 0.75f},
        {3000, 1000, 40, reach * 0.75f},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        engine.Input().SetScreenSize(s.width, s.height);
        const Eye eye = camera.ViewEye();
        EXPECT_NEAR(glm::degrees(std::asin(-eye.forward.y)), s.pitch, 0.01f);
        EXPECT_NEAR(glm::length(pivot - eye.position), s.distance, 1e-3f);
        EXPECT_NEAR(glm::dot(eye.right, eye.up), 0.0f, 1e-5f);
        ExpectNear(eye.right, camera.Transform().Right(), 1e-5f);
        const Vector3 centre = camera.WorldToScreenPoint(pivot);
        EXPECT_NEAR(centre.x, s.width / 2.0f, 0.05f);
        EXPECT_NEAR(centre.y, s.height / 2.0f, 0.05f);
        EXPECT_NEAR(centre.z, s.distance, 1e-3f);
        // Taps land where the drawing shows: a ray through a pixel meets what it shows.
        const Vector3 corner = camera.WorldToScreenPoint({5, 0, 8});
        const Ray ray = camera.ScreenPointToRay({corner.x, corner.y});
        ExpectNear(ray.origin + ray.direction * (-ray.origin.y / ray.direction.y), {5, 0, 8}, 1e-3f);
    }
    // A view that does not look down at the ice has nothing to swing about.
    camera.Transform().SetEulerAngles({0, 0, 0});
    const Eye level = camera.ViewEye();
    ExpectNear(level.forward, camera.Transform().Forward(), 1e-6f);
    ExpectNear(level.position, camera.Transform().Position(), 1e-6f);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth)
{
    const Camera& camera = AddCamera("Main", {0, 0, 0}, {0, 90, 0});  // looking along +x
    EXPECT_NEAR(camera.WorldToScreenPoint({5, 0, 0}).z, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.WorldToScreenPoint({-5, 1, 0}).z, -5.0f, 1e-4f);
    // Turned toward +x, the camera's right is -z.
    EXPECT_GT(camera.WorldToScreenPoint({5, 0, -1}).x, 270.0f);
}

// A ray through the pixel where a point shows passes through that point.
TEST_F(CameraTest, ScreenRaysRunThroughWhatThePixelShows)
{
    const Camera& camera = AddCamera("Main", {2, 14, -9}, {55, 10, 0});
    engine.Input().SetScreenSize(720, 1280);
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(4, 1, 3), Vector3(-5, 0, 8), Vector3(2.5f, 0.2f, -2)}) {
        const Vector3 screen = camera.WorldToScreenPoint(p);
        const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Distance along the ray to the spot nearest p; it must be positive, since p lies ahead of
        // the ray's start.
        const float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.origin + ray.direction * along, p, 1e-3f);
    }
    const Ray centre = camera.ScreenPointToRay({360, 640});
    ExpectNear(centre.direction, camera.Transform().Forward(), 1e-5f);
    // Rays start on the near plane and not at the camera, so the origin's depth equals the near
    // clip distance.
    EXPECT_NEAR(glm::dot(centre.origin - camera.Transform().Position(), centre.direction), camera.NearClip(), 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedSo)
{
    EXPECT_EQ(Camera::Main(engine.ActiveScene()), nullptr);
    Camera& first = AddCamera("First", {}, {});
    EXPECT_EQ(Camera::Main(engine.ActiveScene()), &first);
    Camera& tagged = AddCamera("Tagged", {}, {}, "MainCamera");
    EXPECT_EQ(Camera::Main(engine.ActiveScene()), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine.ActiveScene()), &first);
    first.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine.ActiveScene()), nullptr);
}

} // namespace
