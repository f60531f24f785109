#include <gtest/gtest.h>

#include "camera/TimeScaler.h"
#include "control/Joystick.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/StepCounter.h"

using namespace platform;

namespace {

TEST(TimeRule, EveryTimeScaleSetsThePhysicsStepInProportion)
{
    Engine engine;
    const float cases[][2] = {{0.2f, 0.002f}, {0.1f, 0.001f}, {0.3f, 0.003f}, {1.0f, 0.01f}, {0.5f, 0.005f}};
    for (const auto& c : cases) {
        TimeScaler::SetTimeScale(c[0]);
        EXPECT_FLOAT_EQ(engine.Clock().TimeScale(), c[0]);
        EXPECT_FLOAT_EQ(engine.Clock().PhysicsStep(), c[1]);
    }
}

// Steps of 0.01 s x scale take 100 steps per second of real time, and the
// steps together cover exactly the game time that passed.
TEST(TimeRule, HundredPhysicsStepsPerRealSecondCoveringTheGameTimeAtAnySpeed)
{
    for (const float scale : {1.0f, 0.3f, 0.2f, 0.1f}) {
        SCOPED_TRACE(scale);
        Engine engine;
        SceneObject& o = engine.ActiveScene().CreateObject("Counter");
        auto& counter = o.AddComponent<StepCounter>();
        engine.ActiveScene().Create(o);
        TimeScaler::SetTimeScale(scale);
        while (engine.Clock().UnscaledTime() < 10.0 - 1e-9)
            engine.Frame();
        EXPECT_NEAR(counter.steps, 1000, 1);
        EXPECT_NEAR(engine.Clock().GameTime(), 10.0 * scale, 1e-4);
        EXPECT_NEAR(counter.steps * engine.Clock().PhysicsStep(), engine.Clock().GameTime(), engine.Clock().PhysicsStep());
    }
}

class SlowMotion : public ::testing::Test {
protected:
    SlowMotion()
    {
        settings.assetsDir = HOCKEY_TEST_DATA "/levels";
        engine = std::make_unique<Engine>(settings);
        engine->Scenes().LoadNow("Level1");
        SceneObject& o = engine->ActiveScene().CreateObject("TimeScaler");
        o.AddComponent<TimeScaler>();
        engine->ActiveScene().Create(o);
    }
    ~SlowMotion() override { engine.reset(); }

    float Scale() const { return engine->Clock().TimeScale(); }
    float Step() const { return engine->Clock().PhysicsStep(); }

    EngineSettings settings;
    std::unique_ptr<Engine> engine;
};

TEST_F(SlowMotion, PressSlowsOnlyWhenTimeIsNotAlreadySlowerAndReleaseRestores)
{
    Joystick::OnDown.Raise();
    EXPECT_FLOAT_EQ(Scale(), 0.3f);
    EXPECT_FLOAT_EQ(Step(), 0.003f);
    Joystick::OnUp.Raise();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Step(), 0.01f);

    // The goal look runs slower still: a press leaves it.
    TimeScaler::SetTimeScale(0.1f);
    Joystick::OnDown.Raise();
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    EXPECT_FLOAT_EQ(Step(), 0.001f);
    // A release restores normal speed whatever set the scale.
    Joystick::OnUp.Raise();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Joystick::OnUp.Raise();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // At exactly the slow-motion scale a press sets it again.
    TimeScaler::SetTimeScale(0.3f);
    int settings = 0;
    engine->Clock().OnTimeScaleSet.Add([&](float) { ++settings; });
    Joystick::OnDown.Raise();
    EXPECT_EQ(settings, 1);
}

TEST_F(SlowMotion, ScaleSurvivesASceneChangeAndTheHandlersLeave)
{
    EXPECT_EQ(Joystick::OnDown.Count(), 1u);
    Joystick::OnDown.Raise();
    engine->Scenes().LoadNow("Level2");
    EXPECT_FLOAT_EQ(Scale(), 0.3f);
    EXPECT_FLOAT_EQ(Step(), 0.003f);
    EXPECT_TRUE(Joystick::OnDown.Empty());
    EXPECT_TRUE(Joystick::OnUp.Empty());
    // Without a TimeScaler in the scene a press changes nothing.
    TimeScaler::SetTimeScale(1.0f);
    Joystick::OnDown.Raise();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

} // namespace
