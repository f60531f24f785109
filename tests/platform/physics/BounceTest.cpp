#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;
using physics_test::PhysicsTest;

namespace {

// What the rink's puck meets, as the rink's templates build it, with its
// face toward the puck at x = 0.
struct Target {
    const char* name;
    const char* components;  // scene-file text
    float centre;            // x of the object's centre
    float bounciness;
    float mass;              // 0: it does not move
};

const Target kTargets[] = {
    {"board", R"([{"type": "BoxCollider", "_size": [0.5, 1, 21], "_bounciness": 1, "_friction": 0.1}])", 0.25f, 1.0f, 0},
    {"post", R"([{"type": "CylinderCollider", "_radius": 0.1, "_height": 1.2, "_bounciness": 0.6}])", 0.1f, 0.6f, 0},
    {"net", R"([{"type": "BoxCollider", "_size": [0.1, 1.2, 3.4], "_bounciness": 0.1}])", 0.05f, 0.1f, 0},
    {"ice cube", R"([{"type": "BoxCollider", "_bounciness": 0.6}])", 0.5f, 0.6f, 0},
    {"player", R"([{"type": "Rigidbody", "_mass": 60, "_freezePositionY": true, "_freezeRotationX": true, "_freezeRotationZ": true},
                   {"type": "CylinderCollider", "_radius": 0.4, "_height": 1.8, "_friction": 0.2, "_bounciness": 0.95}])",
     0.4f, 0.95f, 60},
};

constexpr float kPuckBounciness = 0.8f;

class Bounces : public PhysicsTest {
protected:
    SceneObject& Build(const std::string& text)
    {
        SceneObject& o = *SceneLoader(engine.Scenes()).BuildScene(scene, nlohmann::json::parse(text), "inline").at(0);
        Live(o);
        return o;
    }
};

// The puck driven straight at each thing of the rink at 2 to 10 units a
// second, the hit falling anywhere within a step, at the full step and the
// slow-motion one: it never comes off faster along the normal than it went
// in, and it rebounds as the two bodies' bounciness says (for a body that
// moves, with the momentum it hands over) within a few percent.
TEST_F(Bounces, NoHitGainsSpeedAndEveryHitReboundsByTheBounciness)
{
    for (const Target& target : kTargets) {
        for (const float speed : {2.0f, 4.0f, 6.0f, 8.0f, 10.0f}) {
            for (const float step : {0.01f, 0.002f}) {
                for (int phase = 0; phase < 8; ++phase) {
                    SCOPED_TRACE(std::string(target.name) + " at " + std::to_string(speed) + " u/s, step " +
                                 std::to_string(step) + ", phase " + std::to_string(phase) + "/8");
                    scene.Unload();
                    Build(std::string(R"({"objects": [{"name": "Target", "position": [)") + std::to_string(target.centre) +
                          R"(, 0.5, 0], "components": )" + target.components + "}]}");
                    // The gap spread over one step's travel, so the touch falls at each part of it.
                    const float gap = 0.3f + speed * step * static_cast<float>(phase) / 8.0f;
                    SceneObject& puck = Build(std::string(R"({"objects": [{"name": "Puck", "position": [)") +
                                              std::to_string(-0.2f - gap) + R"(, 0.1, 0], "components": [
                        {"type": "Rigidbody", "_freezePositionY": true, "_freezeRotationX": true, "_freezeRotationZ": true},
                        {"type": "CylinderCollider", "_radius": 0.2, "_height": 0.1, "_bounciness": 0.8, "_friction": 0.1}]}]})");
                    Rigidbody& rb = *puck.GetComponent<Rigidbody>();
                    rb.SetVelocity({speed, 0, 0});
                    for (int i = 0; i < static_cast<int>(std::round((gap + 0.3f) / speed / step)); ++i)
                        world.Step(scene, step);
                    const float back = -rb.Velocity().x;
                    const float e = kPuckBounciness * target.bounciness;
                    const float expected = target.mass > 0 ? (e * target.mass - 1.0f) / (target.mass + 1.0f) * speed : e * speed;
                    ASSERT_GT(back, 0.0f) << "the puck came back";
                    EXPECT_LE(back, speed) << "faster off than on";
                    EXPECT_NEAR(back, expected, 0.03f * speed) << "rebound of " << back / speed;
                }
            }
        }
    }
}

} // namespace

namespace {

// A puck found inside a board (laid there, or caught there by a step) is
// moved back out on the side it came from, and leaves no faster than it lay.
TEST_F(Bounces, APuckFoundInsideABoardIsPartedWithoutSpeed)
{
    for (const float depth : {0.02f, 0.1f, 0.15f}) {
        SCOPED_TRACE("laid " + std::to_string(depth) + " into the board");
        scene.Unload();
        Build(std::string(R"({"objects": [{"name": "Target", "position": [0.25, 0.5, 0], "components": )") +
              kTargets[0].components + "}]}");
        SceneObject& puck = Build(std::string(R"({"objects": [{"name": "Puck", "position": [)") +
                                  std::to_string(-0.2f + depth) + R"(, 0.1, 0], "components": [
            {"type": "Rigidbody", "_freezePositionY": true, "_freezeRotationX": true, "_freezeRotationZ": true},
            {"type": "CylinderCollider", "_radius": 0.2, "_height": 0.1, "_bounciness": 0.8, "_friction": 0.1}]}]})");
        Rigidbody& rb = *puck.GetComponent<Rigidbody>();
        Step(20);
        EXPECT_LE(rb.Position().x, -0.19f) << "still inside";
        EXPECT_LT(std::abs(rb.Velocity().x), 0.5f);
    }
}

} // namespace
