#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/LoadError.h"
#include "support/Expect.h"

using namespace platform;

namespace {

class Effect : public ::testing::Test {
protected:
    ParticleEffect& Make(const nlohmann::json& fields, const Vector3& at = {0, 0, 0}, bool active = true)
    {
        nlohmann::json component = fields;
        component["type"] = "ParticleEffect";
        const nlohmann::json doc = {{"objects", {{{"name", "Stars"}, {"active", active}, {"position", {at.x, at.y, at.z}},
                                                  {"components", {component}}}}}};
        SceneLoader loader(engine.Scenes());
        auto roots = loader.BuildScene(engine.ActiveScene(), doc, "test.json");
        // The object is up before Make returns: an active effect has already burst, with no frame
        // run.
        engine.ActiveScene().Create(*roots.front());
        return *roots.front()->GetComponent<ParticleEffect>();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    Engine engine;  // 60 frames a second
};

TEST_F(Effect, BurstsOnActivationAndDiesOutAfterTheLifetime)
{
    ParticleEffect& e = Make({{"_burst", 12}, {"_lifetime", 0.5}}, {1, 2, 3});
    ASSERT_EQ(e.Particles().size(), 12u);
    for (const auto& p : e.Particles())
        ExpectNear(e.WorldPosition(p), {1, 2, 3});
    // Half a second is 30 frames. The checks fall on frames 29 and 31, so rounding in the summed
    // frame times cannot tip the result.
    Frames(29);
    EXPECT_EQ(e.Particles().size(), 12u);
    Frames(2);
    EXPECT_TRUE(e.Particles().empty());
    // Each activation bursts again; turning off clears what was flying.
    e.Object().SetActive(false);
    e.Object().SetActive(true);
    EXPECT_EQ(e.Particles().size(), 12u);
    e.SetEnabled(false);
    EXPECT_TRUE(e.Particles().empty());
}

// A celebration waits inactive in the scene until the first goal: its room
// for a burst and a lifetime of the flow is taken with the scene, so that
// turning it on in play allocates nothing.
TEST_F(Effect, TakesItsRoomWithTheSceneThoughInactive)
{
    ParticleEffect& e = Make({{"_burst", 12}, {"_rate", 30}, {"_lifetime", 0.5}}, {0, 0, 0}, false);
    EXPECT_TRUE(e.Particles().empty());
    // A flow of 30 a second over a lifetime of 0.5 keeps 15 alive beside the burst of 12, so 27 in
    // all.
    EXPECT_GE(e.Particles().capacity(), 12u + 15u);
    const ParticleEffect::Particle* storage = e.Particles().data();
    e.Object().SetActive(true);
    // A second is two lifetimes: the burst has died and the flow has been replaced, yet the
    // storage must not have moved.
    Frames(60);
    EXPECT_EQ(e.Particles().data(), storage) << "the burst and the flow fit the room taken";
}

TEST_F(Effect, StreamsAtItsRateOnTheScaledClock)
{
    ParticleEffect& e = Make({{"_burst", 0}, {"_rate", 30}, {"_lifetime", 10}});
    Frames(60);
    EXPECT_NEAR(static_cast<double>(e.Particles().size()), 30.0, 1.0);
    // At half speed, 60 frames count as half a second and add 15 particles to the 30. The lifetime
    // of 10 lets none die meanwhile.
    engine.Clock().SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(static_cast<double>(e.Particles().size()), 45.0, 1.0) << "slow motion slows the stream";
}

TEST_F(Effect, FliesWithinItsConeFallsAndFades)
{
    ParticleEffect& e = Make({{"_burst", 200}, {"_speed", 4}, {"_spread", 30}, {"_gravity", 0}, {"_lifetime", 2},
                              {"_color", {1, 1, 0, 1}}, {"_endColor", {1, 0, 0, 0}}, {"_size", 0.4}, {"_endSize", 0.0}});
    Frames(30);  // half a second
    for (const auto& p : e.Particles()) {
        const Vector3 d = e.WorldPosition(p);
        EXPECT_LE(Angle(d, kUp), 30.01f);
        // Launch speeds may vary from half the set speed up to all of it, so after 0.5 s the
        // distance lies between 1 and 2.
        EXPECT_GE(glm::length(d), 0.5f * 4 * 0.5f - 1e-3f);
        EXPECT_LE(glm::length(d), 4 * 0.5f + 1e-3f);
        const Color c = e.ColorOf(p);
        // At 0.5 s of 2 a quarter of the life is gone: green and alpha drop from 1 to 0.75, and
        // size from 0.4 to 0.3.
        EXPECT_NEAR(c.g, 0.75f, 1e-3f);
        EXPECT_NEAR(c.a, 0.75f, 1e-3f);
        EXPECT_NEAR(e.SizeOf(p), 0.3f, 1e-4f);
    }

    ParticleEffect& falling = Make({{"_burst", 5}, {"_speed", 0}, {"_gravity", 10}, {"_lifetime", 5}});
    Frames(60);
    for (const auto& p : falling.Particles())
        EXPECT_NEAR(falling.WorldPosition(p).y, -5.0f, 0.1f);  // half g t squared
}

TEST_F(Effect, LocalParticlesGoWhereTheirObjectGoes)
{
    ParticleEffect& e = Make({{"_burst", 3}, {"_speed", 0}, {"_local", true}, {"_lifetime", 5}});
    // No frame runs after the move, so the world position must follow the object's transform at
    // the moment it is asked for.
    e.Transform().SetPosition({4, 2.5f, -1});
    for (const auto& p : e.Particles())
        ExpectNear(e.WorldPosition(p), {4, 2.5f, -1});
}


// Counts and lifetimes that would reserve millions of particles at the load
// (or overflow the size they are turned into) are refused there, naming the
// file, the object and the field.
TEST_F(Effect, RefusesCountsAndLifetimesBeyondItsBounds)
{
    const std::pair<nlohmann::json, const char*> cases[] = {
        {{{"_burst", 2147483647}}, "'_burst'"},
        {{{"_burst", -1}}, "'_burst'"},
        {{{"_lifetime", 4294967296.0}}, "'_lifetime'"},
        {{{"_lifetime", 1e30}}, "'_lifetime'"},
        {{{"_rate", 1e9}, {"_lifetime", 10}}, "'_rate'"},
        {{{"_rate", -5}}, "'_rate'"},
    };
    for (const auto& [fields, field] : cases) {
        try {
            Make(fields);
            ADD_FAILURE() << fields.dump() << " was accepted";
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("test.json: object 'Stars'"), std::string::npos) << what;
            EXPECT_NE(what.find(field), std::string::npos) << what;
        }
    }
    EXPECT_EQ(Make({{"_burst", 5000}, {"_rate", 100}, {"_lifetime", 50}}).Particles().size(), 5000u);
}

} // namespace
