#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"

using namespace platform;

namespace {

// Notes the game time it reads in each hook.
class TimeProbe : public Component {
public:
    std::vector<double> physicsTimes;
    std::vector<double> frameTimes;
    int steps = 0;

protected:
    void OnPhysicsStep() override
    {
        ++steps;
        physicsTimes.push_back(Engine().Clock().GameTime());
    }
    void OnFrame() override { frameTimes.push_back(Engine().Clock().GameTime()); }
};

class ClockRules : public ::testing::Test {
protected:
    // The probe is attached before Create, so that one call brings the object and its component to
    // life together.
    void SetUp() override
    {
        SceneObject& o = engine.ActiveScene().CreateObject("Probe");
        probe = &o.AddComponent<TimeProbe>();
        engine.ActiveScene().Create(o);
    }
    Engine engine;
    TimeProbe* probe = nullptr;
};

TEST_F(ClockRules, HeadlessFramesLastExactlyOneOverTheFrameRate)
{
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    // Compared exactly, so rounding must not build up: 30 frames of 1/60 s read 0.5, and 15 more
    // of 1/30 s bring it to 1.0.
    EXPECT_EQ(engine.Clock().UnscaledTime(), 0.5);
    EXPECT_EQ(engine.Clock().FrameCount(), 30);
    engine.Clock().SetTargetFrameRate(30);
    for (int i = 0; i < 15; ++i)
        engine.Frame();
    EXPECT_EQ(engine.Clock().UnscaledTime(), 1.0);
}

TEST_F(ClockRules, GameTimeReadsThePhysicsClockDuringSteps)
{
    engine.Frame();  // 1/60 s: one step of 0.01
    ASSERT_EQ(probe->physicsTimes.size(), 1u);
    EXPECT_NEAR(probe->physicsTimes[0], 0.01, 1e-6);
    EXPECT_NEAR(probe->frameTimes[0], 1.0 / 60.0, 1e-6);
    engine.Frame();  // 2/60 s: steps at 0.02 and 0.03
    // The list keeps growing over both frames: one step from the first and two from the second.
    ASSERT_EQ(probe->physicsTimes.size(), 3u);
    EXPECT_NEAR(probe->physicsTimes[2], 0.03, 1e-6);
    EXPECT_NEAR(engine.Clock().GameTime(), 2.0 / 60.0, 1e-6);
}

TEST_F(ClockRules, ScaledFrameTimeAndTheStepsOfOneFrameAreCappedAtAThirdOfASecond)
{
    engine.Clock().SetTimeScale(100.0f);
    engine.Frame();
    EXPECT_FLOAT_EQ(engine.Clock().FrameTime(), 1.0f / 3.0f);
    // 100/60 is about 1.67 s, cut to 0.333 s, which holds 33 whole steps of 0.01.
    EXPECT_EQ(probe->steps, 33);
    // The backlog beyond the cap is dropped, not carried into later frames.
    engine.Clock().SetTimeScale(1.0f);
    probe->steps = 0;
    engine.Frame();
    // The remainder of 0.0033 s plus a frame of 0.0167 s gives two steps at most; a carried
    // backlog of 1.33 s would give over a hundred.
    EXPECT_LE(probe->steps, 2);
}

TEST_F(ClockRules, TheStepLengthFollowsWhatIsSet)
{
    engine.Clock().SetTimeScale(0.2f);
    engine.Clock().SetPhysicsStep(0.002f);
    for (int i = 0; i < 60; ++i)
        engine.Frame();
    // One second of frames at scale 0.2 is 0.2 s of game time, 100 steps of 0.002.
    EXPECT_NEAR(engine.Clock().GameTime(), 0.2, 1e-5);
    // Rounding may push the last step to either side of the final frame.
    EXPECT_NEAR(probe->steps, 100, 1);
}

TEST_F(ClockRules, EverySettingOfTheTimeScaleIsAnnounced)
{
    std::vector<float> seen;
    // The same value is set twice below, so a handler called only on changes would see one entry
    // instead of two.
    engine.Clock().OnTimeScaleSet.Add([&](float s) { seen.push_back(s); });
    engine.Clock().SetTimeScale(0.2f);
    engine.Clock().SetTimeScale(0.2f);
    EXPECT_EQ(seen, (std::vector<float>{0.2f, 0.2f}));
}

} // namespace

namespace {

TEST(Journal, RecordsTimeScaleSettingsInShortestForm)
{
    platform::Engine engine;
    engine.Journal().SetKeep(platform::Keep::Everything);
    engine.Frame();
    engine.Clock().SetTimeScale(0.2f);
    engine.Clock().SetTimeScale(1.0f / 3.0f);
    const auto range = engine.Journal().Entries();
    const std::vector<platform::Journal::Entry> entries(range.begin(), range.end());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, "time_scale");
    EXPECT_EQ(entries[0].frame, 1);
    // The value must be printed as a float: widened to double, 0.2f would read
    // 0.20000000298023224.
    EXPECT_EQ(entries[0].Fields().dump(), R"({"value":0.2})");
    EXPECT_EQ(entries[1].Fields().dump(), R"({"value":0.33333334})");
}

} // namespace
