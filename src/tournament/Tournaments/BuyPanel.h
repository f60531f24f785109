#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Button;
class Dropdown;
class Text;
}
class ShadowText;

namespace Tournaments {

// The purchase of a tournament: the league and its price, the choice of the
// user's team (offered only until a team has been chosen once), and the buy
// button, which takes the price off the coins and starts the tournament.
// With too few coins the buy button cannot be pressed and its label says how
// many are missing. Where the scene gives a confirmation, the buy button
// first asks there ("PAY 100 COINS?"), and its yes button buys. It says what
// winning brings: a won tournament pays no coins, it opens the next league
// (in the last league, its title). What it shows is taken when it is first shown.
class BuyPanel : public platform::Component {
public:
    void OnAskBuy_BtnClick();
    void OnCancelBuy_BtnClick();
    void OnBuy_BtnClick();
    void OnClose_BtnClick();

    static void Describe(platform::TypeBuilder<BuyPanel>& type);

protected:
    void OnReady() override;

private:
    void AddTeamsToChoice();

    platform::Ref<platform::Button> _buyButton;
    platform::Ref<ShadowText> _priceText;
    platform::Ref<platform::Dropdown> _dropdownTeams;
    platform::Ref<platform::Text> _leagueText;
    platform::Ref<platform::SceneObject> _teamChoicePanel;
    platform::Ref<ShadowText> _buyLabel;
    platform::Ref<platform::SceneObject> _confirmPanel;
    platform::Ref<ShadowText> _confirmText;
    platform::Ref<platform::Text> _prizeText;
    bool bought_ = false;  // this panel's purchase is made
};

} // namespace Tournaments
