#include <cmath>
#include <gtest/gtest.h>

#include "camera/TimeScaler.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

// Reads the puck's velocity in each physics step, after the puck's own update
// (it sits on a later object) and before the world moves anything.
class VelocityProbe : public Component {
public:
    Ref<Rigidbody> body;
    std::vector<Vector3> seen;

protected:
    void OnPhysicsStep() override { seen.push_back(body->Velocity()); }
};

class PuckRules : public RinkTest {
protected:
    Puck& FreePuck()
    {
        Build({PuckObject({0, 0.1f, 0}), {{"name", "Probe"}}});
        Puck& puck = Get<Puck>("Puck");
        probe = &Find("Probe").AddComponent<VelocityProbe>();
        probe->body = puck.Rigidbody();
        return puck;
    }
    VelocityProbe* probe = nullptr;
};

TEST_F(PuckRules, SpeedCapKeepsTheDirectionAndLeavesTheLimitItself)
{
    struct Case {
        Vector3 velocity;
        Vector3 after;
    };
    const Case cases[] = {
        {{12, 0, -9}, {8, 0, -6}},     // 15 becomes 10
        {{0, 0, 10.001f}, {0, 0, 10}},
        {{6, 0, 8}, {6, 0, 8}},        // exactly at the limit: untouched
        {{3, 0, 4}, {3, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.x + c.velocity.z);
        Puck& puck = FreePuck();
        puck.Rigidbody()->SetVelocity(c.velocity);
        Frames(1);
        ASSERT_EQ(probe->seen.size(), 1u);
        const Vector3 v = probe->seen[0];
        ExpectNear(v, c.after, 1e-5f);
        if (c.velocity == c.after)
            EXPECT_EQ(v, c.velocity);  // not even rounded
        else
            EXPECT_NEAR(glm::length(v), 10.0f, 1e-5f);
        scene.Unload();
    }
}

TEST_F(PuckRules, CarriedPuckIsNeverCapped)
{
    Build({PuckObject({0.55f, 0.1f, 0}), PlayerObject("Bot", {0, 0.95f, 0}, false)});
    Puck& puck = Get<Puck>("Puck");
    Player& bot = Get<Player>("Bot");
    ASSERT_TRUE(RunUntil([&] { return bot.OwningPuck() != nullptr; }, 10));
    bot.Rigidbody()->SetVelocity({15, 0, 0});
    Frames(5);
    EXPECT_NEAR(puck.Rigidbody()->Velocity().x, 15.0f, 1e-3f);
}

// A halfback's stunning shot at a given speed, followed at the given time scale.
TEST_F(PuckRules, DeafeningEndsAfterThreeTenthsOfGameTimeAndBelowSpeedSix)
{
    for (const float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        Build({PuckObject({0.55f, 0.1f, 0}), DefenderObject("Halfback", {0, 0.95f, 0})});
        Puck& puck = Get<Puck>("Puck");
        auto& halfback = Get<Defender>("Halfback");
        ASSERT_TRUE(RunUntil([&] { return halfback.OwningPuck() != nullptr; }, 10));
        TimeScaler::SetTimeScale(scale);
        // Slow from the start: the flag holds until 0.3 s have passed.
        halfback.Shoot({0, 0, 0.3f}, true);
        const double pushed = engine.Clock().GameTime();
        const auto since = [&] { return engine.Clock().GameTime() - pushed; };
        ASSERT_TRUE(RunUntil([&] { return since() >= 0.28; }, 1000));
        EXPECT_TRUE(puck.Deafened());
        ASSERT_TRUE(RunUntil([&] { return since() >= 0.32; }, 1000));
        EXPECT_FALSE(puck.Deafened());

        // Fast: it holds while the puck runs at 6 or more.
        puck.Rigidbody()->SetPosition({0.55f, 0.1f, 0});
        puck.Rigidbody()->SetVelocity({0, 0, 0});
        ASSERT_TRUE(RunUntil([&] { return halfback.OwningPuck() != nullptr; }, 100));
        halfback.Shoot({0, 0, 0.8f}, true);
        Frames(static_cast<int>(1.0f / (0.01f * scale)));
        EXPECT_TRUE(puck.Deafened());
        puck.Rigidbody()->SetVelocity({0, 0, 5.9f});
        Frames(1);
        EXPECT_FALSE(puck.Deafened());

        TimeScaler::SetTimeScale(1.0f);
        scene.Unload();
    }
}

} // namespace
