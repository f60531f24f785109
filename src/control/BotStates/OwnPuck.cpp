#include "control/BotStates/OwnPuck.h"

#include "control/BotPlayerControl.h"
#include "game/Game.h"
#include "game/Match.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/services/Random.h"
#include "rink/Gates.h"
#include "rink/Player.h"

namespace BotStates {

namespace {

platform::Random& Draws() { return platform::Engine::Current()->Random(); }

platform::Vector3 OnSegment(const platform::Vector3& from, const platform::Vector3& to)
{
    return from + (to - from) * Draws().Value();
}

} // namespace

void OwnPuck::OnStart()
{
    _delayTime = Draws().Range(0.3f, 0.6f);
    // In a shoot-out the bot always aims like the strongest bot.
    const Game& game = platform::SceneField::Need(*_botControl, Game::Instance(), "a Game in the scene");
    // Replaces the level Start has just worked out; 60 is the table's last entry, which gives bot
    // level 19.
    if (const Match* match = game.ActiveMatch(); match && match->MatchType() == MatchType::Bullit)
        _botLevel = BotLevelByLevel(60);
}

void OwnPuck::OnUpdate()
{
    if (_delayTime > 0.0f)
        _delayTime -= platform::Engine::Current()->Clock().FrameTime();
    else
        Player().AddPushForce(GetPushDirection());
}

platform::Vector3 OwnPuck::GetPushDirection() const
{
    const float r = Draws().Value();
    const float level = static_cast<float>(_botLevel);
    // At level 0 the random, side and aim targets have shares of 0.2, 0.5 and 0.3; at level 19
    // they have 0.01, 0.12 and 0.87.
    const float pRandom = 0.2f - 0.01f * level;
    const float pSide = 0.5f - 0.02f * level;
    platform::Vector3 target;
    if (r < pRandom)
        target = RandomPushPosition();
    else if (r < pRandom + pSide)
        target = GatesSidePosition();
    else
        target = GateFlapsPosition();
    return platform::Normalized(target - Player().Transform().Position());
}

platform::Vector3 OwnPuck::RandomPushPosition() const
{
    // Set around the player's own position, because the caller subtracts that again and keeps just
    // the random direction.
    return Player().Transform().Position() + platform::RotateAboutY(platform::kRight, Draws().Value() * 360.0f);
}

platform::Vector3 OwnPuck::GatesSidePosition() const
{
    const Gates& gates = platform::SceneField::Need(*_botControl, Gates::Instance(), "a Gates in the scene");
    return OnSegment(gates.MinSidePosition(), gates.MaxSidePosition());
}

platform::Vector3 OwnPuck::GateFlapsPosition() const
{
    const Gates& gates = platform::SceneField::Need(*_botControl, Gates::Instance(), "a Gates in the scene");
    return OnSegment(gates.MinAimPosition(), gates.MaxAimPosition());
}

} // namespace BotStates
