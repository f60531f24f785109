#include <algorithm>
#include <cmath>
#include <string>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include "platform/engine/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "game/Game.h"
#include "platform/render/FadeAway.h"
#include "rink/Goalkeeper.h"
#include "rink/IceCube.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/GameAssets.h"

using namespace platform;

namespace {

// The inner faces of the shipped rink's boards.
constexpr float kSideFace = 6.0f;
constexpr float kEndFace = 10.0f;
constexpr float kPuckRadius = 0.2f;
constexpr float kPlayerRadius = 0.4f;

struct Board {
    const char* name;
    Vector3 outward;  // from the ice toward the board
};
const Board kBoards[] = {{"left", {-1, 0, 0}}, {"right", {1, 0, 0}}, {"back", {0, 0, -1}}, {"front", {0, 0, 1}}};

// How the carrier lets the puck go: a pull of some length along a direction
// taken from the board's outward normal (the release turns the carrier to it),
// or a drop, which pushes half the carrier's facing.
struct Release {
    const char* name;
    float pull;         // 0: a drop
    float degrees;      // about the vertical, off the outward normal
    float down = 0.0f;  // the aim's fall per unit along the ice (a bot aiming low)
};
const Release kReleases[] = {
    {"drop while facing the board", 0.0f, 0.0f},
    {"full shot into the board", 1.0f, 0.0f},
    {"short shot into the board", 0.3f, 0.0f},
    {"full shot at 40 degrees into the board", 1.0f, 40.0f},
    {"short shot along the board", 0.3f, 85.0f},
    {"full shot off the board", 1.0f, 180.0f},
    {"full low shot into the board", 1.0f, 20.0f, 0.34f},
    {"short low shot into the board", 0.3f, 0.0f, 0.34f},
};

bool Inside(const Vector3& p, float margin)
{
    return std::abs(p.x) <= kSideFace - margin && std::abs(p.z) <= kEndFace - margin;
}

// A carrier, the user's or the bot's, pressed against each board of the
// classic rink with the puck on its stick (which then reaches into the
// board) lets it go every way it can: the puck leaves on the ice, inside the
// boards, and stays there.
TEST(PuckStaysInTheRink, ACarrierPressedAgainstABoardReleasesThePuckInsideIt)
{
    for (const bool bot : {false, true}) {
        for (const Board& board : kBoards) {
            for (const Release& release : kReleases) {
                SCOPED_TRACE(std::string(bot ? "bot" : "user") + " at the " + board.name + " board, " + release.name);
                Engine engine(GameAssets());
                engine.Scenes().LoadNow("ClassicLevel");
                engine.Clock().SetTargetFrameRate(100);
                engine.Frame();
                Puck& puck = *Puck::Instance();
                Player& carrier = bot ? *Player::Bot() : *Player::User();
                Player& other = bot ? *Player::User() : *Player::Bot();
                other.SetPosition({-3, 0.95f, 0});

                // Along the board, a little off its middle; the body against its face.
                const Vector3 along(board.outward.z, 0, -board.outward.x);
                const float face = board.outward.x != 0 ? kSideFace : kEndFace;
                const Vector3 at = board.outward * (face - kPlayerRadius - 0.01f) + along * 1.5f;
                // Taken on open ice, then carried there.
                carrier.SetPosition({0, 0.95f, 2});
                puck.Rigidbody()->SetPosition({0, 0.1f, 2.5f});
                for (int i = 0; i < 20 && !carrier.OwningPuck(); ++i)
                    engine.Frame();
                ASSERT_EQ(carrier.OwningPuck(), &puck);
                carrier.SetPosition({at.x, 0.95f, at.z});
                carrier.Transform().SetRotation(LookRotation(board.outward));
                engine.Frame();
                ASSERT_FALSE(Inside(puck.Transform().Position(), kPuckRadius)) << "the stick reaches into the board";

                Vector3 aim = RotateAboutY(board.outward, release.degrees) * release.pull;
                aim.y = -release.down * release.pull;
                if (release.pull == 0.0f)
                    carrier.LosePuck();
                else
                    carrier.AddPushForce(aim);
                ASSERT_EQ(carrier.OwningPuck(), nullptr);
                EXPECT_NEAR(puck.Transform().Position().y, 0.1f, 1e-4f) << "set free on the ice";
                EXPECT_TRUE(Inside(puck.Transform().Position(), kPuckRadius - 1e-3f))
                    << "released at " << puck.Transform().Position().x << ", " << puck.Transform().Position().z;
                EXPECT_NEAR(carrier.Transform().Forward().y, 0.0f, 1e-5f) << "the carrier stays upright";

                for (int frame = 0; frame < 300; ++frame) {
                    engine.Frame();
                    const Vector3 p = puck.Rigidbody()->Position();
                    if (!puck.Object().ActiveInHierarchy() || carrier.OwningPuck() || other.OwningPuck())
                        break;  // a goal, or taken again
                    ASSERT_TRUE(Inside(p, kPuckRadius * 0.5f))
                        << "frame " << frame << ": the puck at " << p.x << ", " << p.y << ", " << p.z;
                    ASSERT_NEAR(p.y, 0.1f, 1e-4f) << "frame " << frame;
                }
                engine.ActiveScene().Unload();
            }
        }
    }
}

// A skater jamming the puck into the pocket between the goal's corner and
// the end board drives it deeper into the board than the puck is tall: from
// there the board must still push it back onto the ice, never out under
// itself (the puck keeps to its height, so a push downward frees nothing).
TEST(PuckStaysInTheRink, APuckJammedDeepIntoABoardComesBackOntoTheIce)
{
    for (const Board& board : kBoards) {
        for (const float depth : {0.12f, 0.17f, 0.19f}) {
            for (const float speed : {0.0f, 3.0f}) {
                SCOPED_TRACE(std::string(board.name) + " board, " + std::to_string(depth) + " deep, pressed at " +
                             std::to_string(speed) + " u/s");
                Engine engine(GameAssets());
                engine.Scenes().LoadNow("ClassicLevel");
                engine.Frame();
                Player::User()->SetPosition({-3, 0.95f, 0});
                Player::Bot()->SetPosition({3, 0.95f, 0});
                const Vector3 along(board.outward.z, 0, -board.outward.x);
                const float face = board.outward.x != 0 ? kSideFace : kEndFace;
                Rigidbody& puck = *Puck::Instance()->Rigidbody();
                const Vector3 at = board.outward * (face - kPuckRadius + depth) + along * 3.0f;
                puck.SetPosition({at.x, 0.1f, at.z});
                puck.SetVelocity(board.outward * speed);
                for (int frame = 0; frame < 30; ++frame)
                    engine.Frame();
                const Vector3 p = puck.Position();
                EXPECT_TRUE(Inside(p, kPuckRadius * 0.5f)) << "the puck at " << p.x << ", " << p.y << ", " << p.z;
                engine.ActiveScene().Unload();
            }
        }
    }
}

// An ice cube broken anywhere on the ice level, out in the open, against a
// board or in a corner, with the puck shot on through its pieces: no piece
// crosses a board's face or rises over the boards while it lasts.
TEST(PuckStaysInTheRink, AnIceCubesPiecesStayInsideTheBoards)
{
    struct Spot {
        const char* name;
        Vector3 at;     // the cube's centre, on the ice; zero: where the level put it
        Vector3 shot;   // the puck's way through the pieces
    };
    const Spot spots[] = {
        {"where the level put it", {0, 0, 0}, {0, 0, 1}},
        {"against the left board", {-5.3f, 0.5f, 2}, {-1, 0, 0}},
        {"against the right board", {5.3f, 0.5f, -2}, {1, 0, 0}},
        {"against the front board", {1, 0.5f, 9.3f}, {0, 0, 1}},
        {"in the back left corner", {-5.3f, 0.5f, -9.3f}, {-0.7f, 0, -0.7f}},
    };
    constexpr float kBoardTop = 1.0f;
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        Engine engine(GameAssets());
        engine.Scenes().LoadNow("IceLevel");
        engine.Frame();
        Player::User()->SetPosition({-3, 0.95f, -3});
        Player::Bot()->SetPosition({3, 0.95f, -3});
        std::vector<IceCube*> cubes = engine.ActiveScene().FindAll<IceCube>();
        ASSERT_FALSE(cubes.empty());
        IceCube& cube = *cubes.front();
        if (spot.at != Vector3(0.0f))
            cube.Transform().SetPosition(spot.at);
        const Vector3 centre = cube.Transform().Position();
        cube.Explode();
        Rigidbody& puck = *Puck::Instance()->Rigidbody();
        puck.SetPosition(Vector3(centre.x, 0.1f, centre.z) - spot.shot * 0.8f);
        puck.SetVelocity(spot.shot * Puck::Instance()->MaxSpeed());
        float highest = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            engine.Frame();
            for (const FadeAway* piece : engine.ActiveScene().FindAll<FadeAway>()) {
                const Vector3 p = piece->Transform().Position();
                highest = std::max(highest, p.y);
                EXPECT_TRUE(Inside(p, 0.0f)) << "frame " << frame << ": " << piece->Object().Name() << " at " << p.x
                                             << ", " << p.y << ", " << p.z;
            }
        }
        EXPECT_LE(highest, kBoardTop);
        engine.ActiveScene().Unload();
    }
}

} // namespace

namespace {

// The defended goal turns its half-turn in a blink every few seconds; its
// keeper never sweeps faster than a glide, and no skater near it is flung
// past a dash.
TEST(NobodyIsFlung, TheKeeperOfATurningGoalGlidesAndFlingsNobody)
{
    Engine engine(GameAssets());
    engine.Scenes().LoadNow("DefendedGatesLevel");
    engine.Frame();
    SceneObject* keeper = engine.ActiveScene().Find("Goalkeeper");
    ASSERT_NE(keeper, nullptr);
    const Rigidbody& body = *keeper->GetComponent<Rigidbody>();
    Player& user = *Player::User();
    Game::OnMatchStart.Raise();
    float fastestKeeper = 0.0f, fastestUser = 0.0f;
    Vector3 last = body.Position();
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // The user stands in the keeper's way, by the goal mouth.
        if (frame % 60 == 0)
            user.SetPosition(body.Position() + Vector3(0.9f, 0, 0));
        engine.Frame();
        // Six frames are ten whole physics steps.
        if (frame % 6 == 5) {
            fastestKeeper = std::max(fastestKeeper, glm::length(body.Position() - last) / 0.1f);
            last = body.Position();
        }
        fastestUser = std::max(fastestUser, glm::length(user.Rigidbody()->Velocity()));
    }
    EXPECT_LE(fastestKeeper, keeper->GetComponent<Goalkeeper>()->GlideSpeed() * 1.01f);
    EXPECT_GT(fastestKeeper, 0.5f) << "the keeper moves";
    EXPECT_LE(fastestUser, 5.5f) << "a dash is 5 units a second";
    engine.ActiveScene().Unload();
}

// The halfbacks level's push zone throws a skater out from wherever it
// stands in it, the light user and the heavy bot alike: it leaves fast, but
// no faster than it dashes.
TEST(NobodyIsFlung, APushZoneThrowsNoSkaterPastItsDash)
{
    for (const bool bot : {false, true}) {
        for (const float off : {0.05f, 0.5f, 1.5f, 2.5f}) {
            SCOPED_TRACE(std::string(bot ? "bot" : "user") + " " + std::to_string(off) + " off the zone's middle");
            Engine engine(GameAssets());
            engine.Scenes().LoadNow("HalfbacksLevel");
            engine.Frame();
            const SceneObject* zone = engine.ActiveScene().Find("PushZone");
            ASSERT_NE(zone, nullptr);
            Player& skater = bot ? *Player::Bot() : *Player::User();
            Player& other = bot ? *Player::User() : *Player::Bot();
            other.SetPosition({-4, 0.95f, -6});
            skater.SetPosition(zone->Transform().Position() + Vector3(off, 0, -off));
            float fastest = 0.0f;
            for (int frame = 0; frame < 120; ++frame) {
                engine.Frame();
                fastest = std::max(fastest, glm::length(skater.Rigidbody()->Velocity()));
            }
            EXPECT_GT(fastest, 0.2f) << "the zone pushes";
            EXPECT_LE(fastest, skater.DashSpeed() * 1.001f);
            engine.ActiveScene().Unload();
        }
    }
}

} // namespace
