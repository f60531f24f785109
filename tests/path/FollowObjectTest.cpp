#include <gtest/gtest.h>

#include "path/FollowObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Stun stars 2.5 above a player, following in one kind of step.
struct StunnedPlayer {
    explicit StunnedPlayer(::UpdateMode mode)
    {
        player.Transform().SetPosition({1, 0, 1});
        stars.Transform().SetPosition({1, 2.5f, 1});
        engine.ActiveScene().Create(player);
        engine.ActiveScene().Create(stars);
        stars.AddComponent<FollowObject>().Init(player.Transform(), mode);
        // One physics step every third frame at 60 frames a second.
        engine.Clock().SetPhysicsStep(0.05f);
    }

    Engine engine;
    SceneObject& player = engine.ActiveScene().CreateObject("Player");
    SceneObject& stars = engine.ActiveScene().CreateObject("Stars");
};

TEST(FollowObject, EachModeMovesOnlyInItsOwnStep)
{
    for (const ::UpdateMode mode : {::UpdateMode::Update, ::UpdateMode::FixedUpdate}) {
        SCOPED_TRACE(int(mode));
        StunnedPlayer s(mode);
        s.player.Transform().SetPosition({4, 0, -2});
        s.player.Transform().SetRotation(Euler(0, 90, 0));
        s.engine.Frame();  // a frame without a physics step
        EXPECT_EQ(s.stars.Transform().Position(),
                  mode == ::UpdateMode::Update ? Vector3(4, 2.5f, -2) : Vector3(1, 2.5f, 1));
        s.engine.Frame();
        s.player.Transform().SetPosition({5, 0, -2});
        s.engine.Frame();  // this one steps before its frame
        EXPECT_EQ(s.stars.Transform().Position(), Vector3(5, 2.5f, -2));
        EXPECT_EQ(s.stars.Transform().Rotation(), Identity());  // only the position follows
    }
}

TEST(FollowObject, StopsWhenTheTargetIsDestroyed)
{
    StunnedPlayer s(::UpdateMode::Update);
    s.player.Transform().SetPosition({2, 0, 2});
    s.engine.Frame();
    EXPECT_EQ(s.stars.Transform().Position(), Vector3(2, 2.5f, 2));
    s.engine.Destroy(s.player);
    s.engine.Frame();
    s.engine.Frame();
    EXPECT_EQ(s.stars.Transform().Position(), Vector3(2, 2.5f, 2));
}

} // namespace
