#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "rink/Deafening.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/GameAssets.h"

using namespace platform;

namespace {

// One ram of the user's player into the bot carrying the puck, in the
// classic level as shipped (the match not started, so the bot only stands
// or glides as it is set going).
struct Ram {
    float speed = 5.0f;     // the rammer's; 5 is a full-pull dash
    float offset = 0.0f;    // sideways miss of the centres, 0 square on
    float gap = 0.1f;       // free ice between the two at the start
    float botSpeed = 0.0f;  // along the ram, away from the rammer (negative: toward it)
    bool across = false;    // the bot's speed is across the ram instead
};

struct Outcome {
    bool hit = false;
    bool stunned = false;
};

Outcome Play(const Ram& ram)
{
    Engine engine(GameAssets());
    engine.Scenes().LoadNow("ClassicLevel");
    Scene& scene = engine.ActiveScene();
    engine.Clock().SetTargetFrameRate(60);
    engine.Frame();
    Player& user = *Player::User();
    Player& bot = *Player::Bot();
    Puck& puck = *Puck::Instance();
    // The bot faces +z with the puck on its stick, the rammer comes from -z.
    bot.SetPosition({0, 0.95f, 0});
    bot.Transform().SetRotation(Identity());
    puck.Rigidbody()->SetPosition({0, 0.1f, 0.5f});
    for (int i = 0; i < 30 && !bot.OwningPuck(); ++i)
        engine.Frame();
    EXPECT_NE(bot.OwningPuck(), nullptr);
    user.SetPosition({ram.offset, 0.95f, -0.8f - ram.gap});
    bot.Rigidbody()->SetVelocity(ram.across ? Vector3(ram.botSpeed, 0, 0) : Vector3(0, 0, ram.botSpeed));
    user.Rigidbody()->SetVelocity(Vector3(0, 0, ram.speed));
    Outcome outcome;
    for (int i = 0; i < 240 && bot.OwningPuck(); ++i)
        engine.Frame();
    outcome.hit = !bot.OwningPuck();
    outcome.stunned = bot.Deafening().Deafened();
    scene.Unload();
    return outcome;
}

// The share of rams that stun, over starting gaps that spread the moment of
// the hit across one physics step.
float StunRate(Ram ram)
{
    int stuns = 0;
    int hits = 0;
    for (const float gap : {0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f, 0.11f, 0.12f}) {
        ram.gap = gap;
        const Outcome o = Play(ram);
        hits += o.hit;
        stuns += o.stunned;
    }
    EXPECT_EQ(hits, 8) << "every ram knocks the puck free";
    return static_cast<float>(stuns) / static_cast<float>(hits);
}

// The rule compares the speeds the hit leaves, so a square ram stuns only
// when the rammer bounces back off a heavier carrier faster than the carrier
// is sent on, and by more than 3 units a second: lively bodies and a bot of
// five times the user's mass. Every ram of a row stuns or none does, wherever
// in a physics step the hit falls. A carrier skating away is never stunned:
// the hit leaves it the faster of the two.
TEST(RamStun, AFullSpeedRamStunsAndAGentleTouchDoesNot)
{
    struct Row {
        const char* what;
        float speed;
        float offset;
        float botSpeed;
        bool across;
        bool stuns;
    };
    const Row rows[] = {
        {"full-speed square ram into a standing bot", 5, 0, 0, false, true},
        {"full-speed ram a little off centre", 5, 0.2f, 0, false, true},
        {"full-speed graze", 5, 0.6f, 0, false, true},
        {"ram at 4 into a standing bot", 4, 0, 0, false, true},
        {"full-speed square ram into a bot skating at it", 5, 0, -1.5f, false, true},
        {"full-speed square ram into a bot crossing slowly", 5, 0, 1.5f, true, true},
        {"full-speed square ram into a bot skating away", 5, 0, 1.5f, false, false},
        {"ram at 3 into a standing bot", 3, 0, 0, false, false},
        {"gentle touch", 2, 0, 0, false, false},
        {"gentle graze", 2, 0.6f, 0, false, false},
        {"slow touch of a bot skating at it", 1, 0, -1.5f, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Ram ram;
        ram.speed = row.speed;
        ram.offset = row.offset;
        ram.botSpeed = row.botSpeed;
        ram.across = row.across;
        EXPECT_EQ(StunRate(ram), row.stuns ? 1.0f : 0.0f);
    }
}

} // namespace
