#include "game/Match.h"

#include <algorithm>

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"
#include "rink/Puck.h"

void Match::Initialize() { Need(Puck::Instance(), "a Puck in the scene").ResetOnStartPosition(0.0f); }

// Only the level's Game makes and plays matches.
const platform::Component& Match::Owner() { return *Game::Instance(); }

void Match::AddUserScore()
{
    if (!_active)
        return;
    ++userScore_;
    ScoreChanged(true);
}

void Match::AddBotScore()
{
    if (!_active)
        return;
    ++botScore_;
    ScoreChanged(false);
}

void Match::ScoreChanged(bool byUser)
{
    platform::Engine::Current()->Journal().Record("score", {{"user", userScore_}, {"bot", botScore_}});
    OnScoreUpdate.Raise();
    OnAnyGoal.Raise(byUser);
}

void Match::FinishMatch()
{
    _active = false;
    OnMatchFinish.Raise();
}

void Match::CountDown(float& timer, float elapsed)
{
    // The negated comparison also turns away a NaN timer.
    if (!_active || !(timer > 0.0f))
        return;
    // With 0.25 left and a step of 0.5 the clamp gives exactly 0, which the equality test below
    // relies on.
    timer = std::clamp(timer - elapsed, 0.0f, timer);
    UpdateTimer(timer);
    if (timer == 0.0f)
        FinishMatch();
}
