#include "rink/CoinPayout.h"

#include "game/Game.h"
#include "game/KeySave.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"

void CoinPayout::Pay(std::int32_t amount, const std::string& source)
{
    Game* game = Game::Instance();
    if (game)
        game->HoldPayouts();
    const std::int32_t balance = KeySave::CoinsPlus(amount);
    platform::Engine::Current()->Journal().Record("coins",
                                                  {{"amount", amount}, {"balance", balance}, {"source", source}});
    KeySave::SetCoins(balance);
    if (game)
        game->SetCoinsPerLevel(game->CoinsPerLevel() + amount);
}
