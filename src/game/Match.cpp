#include "game/Match.h"

void Match::AddUserScore()
{
    if (!_active)
        return;
    ++userScore_;
    OnScoreUpdate.Raise();
}

void Match::AddBotScore()
{
    if (!_active)
        return;
    ++botScore_;
    OnScoreUpdate.Raise();
}
