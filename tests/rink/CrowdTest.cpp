#include <gtest/gtest.h>

#include <set>
#include <string>
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "rink/Crowd.h"
#include "support/ClassWideState.h"
#include "support/GameAssets.h"

namespace {

// The classic level's stands, as the player sees them.
class CrowdTest : public ::testing::Test {
protected:
    CrowdTest()
    {
        ResetClassWideState();
        engine.Scenes().LoadNow("ClassicLevel");
        crowd = engine.ActiveScene().FindAll<Crowd>().at(0);
        // The first touch starts the match.
        engine.Input().Queue({platform::PointerEvent::Type::Down, {270.0f, 300.0f}});
        engine.Input().Queue({platform::PointerEvent::Type::Up, {270.0f, 300.0f}});
        engine.Frame();
    }
    // Every stand's picture, the same on all of them.
    std::string StandsShow()
    {
        std::set<std::string> shown;
        for (const platform::MeshRenderer* r : engine.ActiveScene().FindAll<platform::MeshRenderer>())
            if (r->Object().Name().rfind("Stand", 0) == 0)
                shown.insert(r->Materials()[0].GetTexture("_MainTex")->Name());
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? "" : *shown.begin();
    }
    // The pictures shown over a second.
    std::set<std::string> OverASecond()
    {
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            engine.Frame();
            seen.insert(StandsShow());
        }
        return seen;
    }

    platform::Engine engine{GameAssets()};
    Crowd* crowd = nullptr;
};

TEST_F(CrowdTest, AlwaysMovingOnTheirFeetForThePlayersGoalSlumpedForTheBots)
{
    const std::set<std::string> idle = OverASecond();
    EXPECT_GE(idle.size(), 4u) << "the fans move all the time";
    for (const std::string& name : idle)
        EXPECT_TRUE(name == CrowdPicture::kTexture || name.rfind("CrowdIdle", 0) == 0) << name;

    const struct {
        bool byUser;
        CrowdPicture::Pose pose;
        const char* pictures;
    } goals[] = {{true, CrowdPicture::Pose::Cheer, "CrowdCheer"}, {false, CrowdPicture::Pose::Sag, "CrowdSag"}};
    for (const auto& goal : goals) {
        Match& match = *Game::Instance()->ActiveMatch();
        goal.byUser ? match.AddUserScore() : match.AddBotScore();
        engine.Frame();
        EXPECT_EQ(crowd->Pose(), goal.pose);
        for (const std::string& name : OverASecond())
            EXPECT_EQ(name.rfind(goal.pictures, 0), 0u) << name;
        for (int i = 0; i < 4 * 60; ++i)
            engine.Frame();
        EXPECT_EQ(crowd->Pose(), CrowdPicture::Pose::Idle) << "and back to watching";
    }
}

// A shot off the post or just wide brings the fans half up for a moment;
// a miss in the middle of a goal's cheer leaves the cheer as it is.
TEST_F(CrowdTest, ANearMissBringsThemHalfUpButNeverCutsACheerShort)
{
    Match::OnNearMiss.Raise();
    engine.Frame();
    EXPECT_EQ(crowd->Pose(), CrowdPicture::Pose::Ooh);
    EXPECT_EQ(StandsShow().rfind("CrowdOoh", 0), 0u) << StandsShow();
    for (int i = 0; i < 2 * 60; ++i)
        engine.Frame();
    EXPECT_EQ(crowd->Pose(), CrowdPicture::Pose::Idle) << "a moment, shorter than a goal's";

    Game::Instance()->ActiveMatch()->AddUserScore();
    engine.Frame();
    Match::OnNearMiss.Raise();
    engine.Frame();
    EXPECT_EQ(crowd->Pose(), CrowdPicture::Pose::Cheer);
    for (int i = 0; i < 4 * 60; ++i)
        engine.Frame();
    EXPECT_EQ(crowd->Pose(), CrowdPicture::Pose::Idle);
}

// Each step of a pose is a picture of its own, and the poses differ.
TEST(CrowdPicture, EveryStepAndPoseIsAPictureOfItsOwn)
{
    std::set<std::string> names;
    std::set<std::vector<std::uint8_t>> pixels;
    for (const auto pose : {CrowdPicture::Pose::Idle, CrowdPicture::Pose::Cheer, CrowdPicture::Pose::Sag,
                            CrowdPicture::Pose::Ooh})
        for (int frame = 0; frame < CrowdPicture::kFrames; frame += 3) {
            names.insert(CrowdPicture::Name(pose, frame));
            const platform::Bitmap bitmap = CrowdPicture::Paint(pose, frame, 4, 8, 16);
            pixels.insert(std::vector<std::uint8_t>(bitmap.Data(), bitmap.Data() + bitmap.Width() * bitmap.Height() * 4));
        }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(pixels.size(), 12u);
    EXPECT_EQ(CrowdPicture::Name(CrowdPicture::Pose::Idle, 0), CrowdPicture::kTexture);
}

} // namespace
