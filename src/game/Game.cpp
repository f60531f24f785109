#include "game/Game.h"

void Game::OnCreate() { instance_ = this; }

void Game::InitializeMatch(std::unique_ptr<Match> match) { activeMatch_ = std::move(match); }

HOCKEY_COMPONENT(Game, Game);
