#pragma once
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "game/Game.h"
#include "game/Match.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "rink/OwnerUnit.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace rink_test {

// A match that counts goals from the start and leaves the rink as built.
class OpenMatch : public Match {
public:
    OpenMatch() { _active = true; }
    ::MatchType MatchType() const override { return ::MatchType::Null; }
    void Initialize() override {}
    void Close() { _active = false; }
};

// The scene's game controller with a way to hand it a match; it installs
// none of its own.
class TestGame : public Game {
public:
    OpenMatch& Install()
    {
        auto match = std::make_unique<OpenMatch>();
        OpenMatch& installed = *match;
        InitializeMatch(std::move(match));
        return installed;
    }
    void Install(std::unique_ptr<Match> match) { InitializeMatch(std::move(match)); }
    static void Describe(platform::TypeBuilder<TestGame>& t) { t.Inherit<Game>(); }

protected:
    void OnReady() override {}
};

// A defender's side of the ownership protocol: takes the puck on every
// handed contact and shoots when told, stunning shots included.
class Defender : public OwnerUnit {
public:
    void Shoot(const platform::Vector3& direction, bool deafened) { PushPuck(direction, deafened); }
    static void Describe(platform::TypeBuilder<Defender>& t) { t.Inherit<OwnerUnit>(); }

protected:
    void OnCreate() override
    {
        OwnerUnit::OnCreate();
        OnPuckCollision.Add(this, &Defender::Take);
    }

private:
    void Take(Puck& puck) { OwnPuck(puck); }
};

nlohmann::json Vec(const platform::Vector3& v);

// Scene-file text for the rink's pieces, tuned as in the rink test scene.
// Players and the puck skate without drag unless asked, so velocities stay
// exactly as set.
nlohmann::json PuckObject(const platform::Vector3& position, float drag = 0.0f);
// A unit's body (60 kg, upright, cylinder 0.4 x 1.8) with its carrying point
// "Stick" and the given components after the body's.
nlohmann::json UnitObject(const std::string& name, const platform::Vector3& position, nlohmann::json controls,
                          float drag, bool kinematic = false);
nlohmann::json PlayerObject(const std::string& name, const platform::Vector3& position, bool user, float drag = 0.0f);
nlohmann::json DefenderObject(const std::string& name, const platform::Vector3& position);
// Gates turned by yaw degrees, their trigger 3 wide and 1 deep on the object.
nlohmann::json GatesObject(const platform::Vector3& position, float yaw = 0.0f);
nlohmann::json ParticlesObject();

// An engine over the game's assets (for the head stars template) at 100
// frames per second, so that every frame takes exactly one physics step.
class RinkTest : public ::testing::Test {
protected:
    RinkTest();

    // Builds the objects into the active scene and brings them to life.
    std::vector<platform::SceneObject*> Build(const std::vector<nlohmann::json>& objects);
    platform::SceneObject& Find(const std::string& path);
    template <typename T>
    T& Get(const std::string& path)
    {
        T* found = Find(path).GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    void Frames(int count);
    // Frames until the unscaled clock has advanced by seconds.
    void RunFor(double unscaledSeconds);
    // Frames until the condition holds, at most limit of them; false if it never did.
    bool RunUntil(const std::function<bool()>& condition, int limit = 1000);

    std::vector<std::string> events;  // outlives the engine
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
};

} // namespace rink_test
