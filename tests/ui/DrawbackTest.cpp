#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "control/Drawback.h"
#include "control/Joystick.h"
#include "control/UserStates/InField.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "rink/Player.h"
#include "support/GameAssets.h"

using platform::Vector2;
using UserStates::InField;

namespace {

// The classic level with a pull arrow on a canvas of constant pixel size
// (scale 1 by default), its tail at the pivot, hidden at the start.
class DrawbackTest : public ::testing::Test {
protected:
    explicit DrawbackTest(float canvasScale = 1.0f)
    {
        engine.Scenes().LoadNow("ClassicLevel");
        // The level's own arrow steps aside, so that only this one listens.
        if (platform::SceneObject* own = engine.ActiveScene().Find("Screens/ArrowCanvas"))
            own->SetActive(false);
        const nlohmann::json overlay = {{"objects", nlohmann::json::array({{
            {"name", "ArrowCanvas"},
            {"components", {{{"type", "Canvas"}, {"_scaleFactor", canvasScale}, {"_sortOrder", 5}},
                            {{"type", "Drawback"}, {"_arrow", "ArrowCanvas/Arrow"}}}},
            {"children", {{{"name", "Arrow"}, {"active", false},
                           {"components", {{{"type", "RectTransform"}, {"_anchorMin", {0.5, 0.5}},
                                            {"_anchorMax", {0.5, 0.5}}, {"_pivot", {0, 0.5}},
                                            {"_sizeDelta", {10, 24}}},
                                           {{"type", "Image"}, {"_raycastTarget", false}}}}}}}}})}};
        platform::SceneLoader loader(engine.Scenes());
        for (platform::SceneObject* root : loader.BuildScene(engine.ActiveScene(), overlay, "overlay.json"))
            engine.ActiveScene().Create(*root);
        arrowObject = engine.ActiveScene().Find("ArrowCanvas/Arrow");
        arrow = arrowObject->GetComponent<platform::RectTransform>();
        drawback = engine.ActiveScene().Find("ArrowCanvas")->GetComponent<Drawback>();
        engine.Frame();
    }
    float Width() const { return arrow->SizeDelta().x; }
    // The arrow's turn, as the angle that its rotation equals.
    bool TurnedBy(float degrees) const
    {
        const platform::Quaternion expected = platform::Euler(0.0f, 0.0f, degrees);
        return std::abs(glm::dot(arrow->Transform().Rotation(), expected)) > 0.99999f;
    }
    // Where the user's stick (the carried puck) shows on the screen, in pixels.
    Vector2 StickOnScreen()
    {
        const platform::Vector3 p =
            platform::Camera::Main(engine.ActiveScene())->WorldToScreenPoint(Player::User()->Carrier().Position());
        return {p.x, p.y};
    }
    Vector2 Tail() const
    {
        const platform::Rect rect = arrow->ScreenRect();
        return {rect.min.x, rect.min.y + rect.size.y * 0.5f};
    }

    platform::Engine engine{GameAssets()};
    platform::SceneObject* arrowObject = nullptr;
    platform::RectTransform* arrow = nullptr;
    Drawback* drawback = nullptr;
};

TEST_F(DrawbackTest, PointsAlongThePullAndGrowsWithIt)
{
    const struct {
        Vector2 pull;
        float angle, width;
    } cases[] = {
        {{0.0f, -1.0f}, -90.0f, 200.0f},   // dragged straight up: the shot goes down the screen
        {{0.0f, 0.0f}, 0.0f, 0.0f},
        {{0.5f, 0.0f}, 0.0f, 100.0f},
        {{0.0f, 0.5f}, 90.0f, 100.0f},
        {{-1.0f, 0.0f}, 180.0f, 200.0f},
        {{0.6f, -0.8f}, -53.130102f, 200.0f},
        {{-0.3f, -0.4f}, -126.869898f, 100.0f},
        {{1e-16f, -1e-16f}, 0.0f, 0.0f},
    };
    InField::OnDrawingBegin.Raise();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pull.x << ", " << c.pull.y);
        Joystick::OnMove.Raise(c.pull);
        EXPECT_NEAR(Drawback::ArrowAngle(c.pull), c.angle, 1e-4f);
        EXPECT_TRUE(TurnedBy(c.angle));
        EXPECT_NEAR(Width(), c.width, 1e-4f);
        EXPECT_FLOAT_EQ(arrow->SizeDelta().y, 24.0f) << "the height stays";
        EXPECT_NEAR(Tail().x, StickOnScreen().x, 0.01f);
        EXPECT_NEAR(Tail().y, StickOnScreen().y, 0.01f);
    }
}

TEST_F(DrawbackTest, ShownOnlyWhileAimingAndListensToMovesOnlyThen)
{
    const std::size_t moves = Joystick::OnMove.Count();
    EXPECT_FALSE(arrowObject->ActiveSelf());
    Joystick::OnMove.Raise({0.5f, 0.0f});
    EXPECT_FLOAT_EQ(Width(), 10.0f) << "not aiming: the arrow is left alone";

    InField::OnDrawingBegin.Raise();
    EXPECT_TRUE(arrowObject->ActiveSelf());
    EXPECT_FLOAT_EQ(Width(), 10.0f) << "until the first move it keeps the last placement";
    EXPECT_EQ(Joystick::OnMove.Count(), moves + 1);
    Joystick::OnMove.Raise({0.5f, 0.0f});
    InField::OnDrawingEnd.Raise();
    EXPECT_FALSE(arrowObject->ActiveSelf());
    EXPECT_EQ(Joystick::OnMove.Count(), moves);

    // A new aim shows the last pull's arrow again until the finger moves.
    InField::OnDrawingBegin.Raise();
    EXPECT_FLOAT_EQ(Width(), 100.0f);

    const std::size_t begins = InField::OnDrawingBegin.Count();
    drawback->SetEnabled(false);
    EXPECT_FALSE(arrowObject->ActiveSelf());
    EXPECT_EQ(Joystick::OnMove.Count(), moves);
    EXPECT_EQ(InField::OnDrawingBegin.Count(), begins - 1);
    InField::OnDrawingBegin.Raise();
    EXPECT_FALSE(arrowObject->ActiveSelf());
}

// On a canvas of two pixels per unit the arrow is placed in pixels all the
// same, and is twice as long on the screen.
class ScaledCanvasDrawbackTest : public DrawbackTest {
protected:
    ScaledCanvasDrawbackTest() : DrawbackTest(2.0f) {}
};

TEST_F(ScaledCanvasDrawbackTest, TheTailStaysOnThePlayer)
{
    InField::OnDrawingBegin.Raise();
    Joystick::OnMove.Raise({0.0f, -1.0f});
    EXPECT_NEAR(Tail().x, StickOnScreen().x, 0.01f);
    EXPECT_NEAR(Tail().y, StickOnScreen().y, 0.01f);
    EXPECT_NEAR(arrow->ScreenRect().size.x, 400.0f, 0.01f);
}

// A real aim on the rink: the first press starts the level and the aim.
TEST_F(DrawbackTest, FollowsTheFingerOfARealAim)
{
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270, 480}});
    engine.Frame();
    EXPECT_TRUE(arrowObject->ActiveSelf());
    engine.Input().Queue({platform::PointerEvent::Type::Move, {270, 630}});
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(TurnedBy(-90.0f));
    EXPECT_NEAR(Width(), 200.0f, 0.01f);
    // Placed at the frame's move; the camera glides on after it.
    EXPECT_NEAR(Tail().x, StickOnScreen().x, 8.0f);
    EXPECT_NEAR(Tail().y, StickOnScreen().y, 8.0f);
    engine.Input().Queue({platform::PointerEvent::Type::Up, {270, 630}});
    engine.Frame();
    EXPECT_FALSE(arrowObject->ActiveSelf());
}

// A second finger on the rink begins the drawing again without an end; the
// arrow must still let go of the joystick with the release, and nothing of
// it may be left listening once the level is gone.
TEST_F(DrawbackTest, ASecondFingerLeavesNoListenerBehind)
{
    const std::size_t moves = Joystick::OnMove.Count();
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270, 480}});
    engine.Frame();
    engine.Input().Queue({platform::PointerEvent::Type::Down, {300, 500}});
    engine.Frame();
    engine.Input().Queue({platform::PointerEvent::Type::Move, {270, 630}});
    engine.Frame();
    EXPECT_TRUE(arrowObject->ActiveSelf());
    EXPECT_EQ(Joystick::OnMove.Count(), moves + 1) << "one arrow follows the pull once";
    engine.Input().Queue({platform::PointerEvent::Type::Up, {270, 630}});
    engine.Frame();
    EXPECT_FALSE(arrowObject->ActiveSelf());
    EXPECT_EQ(Joystick::OnMove.Count(), moves);

    // Pressed twice again when the level ends under the finger: a press in
    // the next level moves its own arrow only (the sanitizer build sees a
    // freed arrow being called here).
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270, 480}});
    engine.Input().Queue({platform::PointerEvent::Type::Down, {280, 470}});
    engine.Frame();
    engine.Scenes().LoadNow("ClassicLevel");
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270, 480}});
    engine.Input().Queue({platform::PointerEvent::Type::Move, {270, 600}});
    for (int frame = 0; frame < 3; ++frame)
        engine.Frame();
    EXPECT_EQ(Joystick::OnMove.Count(), moves + 1) << "the new level's own arrow, nothing of the old one";
}

} // namespace
