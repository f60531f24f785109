#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Match;

// The start menu's line under the level number: what the installed match
// asks of the player, one caption per match type, so that a level without a
// bot does not send the player after one.
class MatchCaption : public platform::Component {
public:
    void Game_OnMatchChange(Match& match);

    static void Describe(platform::TypeBuilder<MatchCaption>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string _classic;
    std::string _bullit;
    std::string _coinsMultiplier;
    std::string _tutorial;
};
