/*
 * Writes the Game's coin count for the level into the text once, when the component becomes ready,
 * so coins added later would not show.
 */
#include "ui/WinRewardCoins.h"

#include <string>
#include "game/Game.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(WinRewardCoins, WinRewardCoins);

void WinRewardCoins::Describe(platform::TypeBuilder<WinRewardCoins>& type)
{
    type.Field("_coinsText", &WinRewardCoins::_coinsText);
}

void WinRewardCoins::OnReady()
{
    platform::SceneField::Required(*this, _coinsText, "_coinsText").SetContent(
        std::to_string(platform::SceneField::Need(*this, Game::Instance(), "a Game in the scene").CoinsPerLevel()));
}
