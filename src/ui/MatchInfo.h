#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

class Match;

// The in-match panel's switcher: shows the display group of the installed
// match's type (the clock and score board, the shoot-out board, the bonus
// level's) and hides the others; a tutorial match shows none of them.
class MatchInfo : public platform::Component {
public:
    void Game_OnMatchChange(Match& match);

    static void Describe(platform::TypeBuilder<MatchInfo>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Ref<platform::SceneObject> _classicMatch;
    platform::Ref<platform::SceneObject> _bullitMatch;
    platform::Ref<platform::SceneObject> _coinsMultiplierMatch;
};
