#include "tournament/Tournaments/BuyPanel.h"

#include <string>
#include <vector>
#include "game/KeySave.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/services/Journal.h"
#include "platform/store/StoreBatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentScreen.h"
#include "ui/ShadowText.h"

HOCKEY_COMPONENT(Tournaments::BuyPanel, BuyPanel);

namespace Tournaments {

void BuyPanel::Describe(platform::TypeBuilder<BuyPanel>& type)
{
    type.Field("_buyButton", &BuyPanel::_buyButton)
        .Field("_priceText", &BuyPanel::_priceText)
        .Field("_dropdownTeams", &BuyPanel::_dropdownTeams)
        .Field("_leagueText", &BuyPanel::_leagueText)
        .Field("_teamChoicePanel", &BuyPanel::_teamChoicePanel)
        .Field("_buyLabel", &BuyPanel::_buyLabel)
        .Field("_confirmPanel", &BuyPanel::_confirmPanel)
        .Field("_confirmText", &BuyPanel::_confirmText)
        .Field("_prizeText", &BuyPanel::_prizeText)
        .Method("OnAskBuy_BtnClick", &BuyPanel::OnAskBuy_BtnClick)
        .Method("OnCancelBuy_BtnClick", &BuyPanel::OnCancelBuy_BtnClick)
        .Method("OnBuy_BtnClick", &BuyPanel::OnBuy_BtnClick)
        .Method("OnClose_BtnClick", &BuyPanel::OnClose_BtnClick);
}

void BuyPanel::OnReady()
{
    const Tournament& tournament = TournamentScreen::Controller(*this);
    const std::int32_t price = Tournament::Price();
    platform::SceneField::Required(*this, _priceText, "_priceText").SetText(std::to_string(price));
    const std::int32_t missing = price - KeySave::Coins();
    platform::SceneField::Required(*this, _buyButton, "_buyButton").SetInteractable(missing <= 0);
    if (ShadowText* label = _buyLabel.Get(); label && missing > 0)
        label->SetText("NEED " + std::to_string(missing) + " MORE");
    if (platform::SceneObject* confirm = _confirmPanel.Get())
        confirm->SetActive(false);
    platform::SceneField::Required(*this, _leagueText, "_leagueText").SetContent(Tournament::League());
    if (platform::Text* prize = _prizeText.Get()) {
        const std::string* next = Tournament::NextLeague();
        prize->SetContent(next ? *next + " league opens" : "The " + Tournament::League() + " title");
    }
    // The user's team is chosen once; later purchases keep it.
    platform::SceneField::Required(*this, _teamChoicePanel, "_teamChoicePanel")
        .SetActive(!tournament.HasUserTeam());
    AddTeamsToChoice();
}

void BuyPanel::AddTeamsToChoice()
{
    const Tournament& tournament = TournamentScreen::Controller(*this);
    std::vector<platform::DropdownOption> options;
    for (std::int32_t id = 0; id < tournament.TeamsCount(); ++id)
        options.push_back({tournament.GetTeamName(id), tournament.GetTeamFlag(id)});
    platform::Dropdown& dropdown = platform::SceneField::Required(*this, _dropdownTeams, "_dropdownTeams");
    dropdown.ClearOptions();
    dropdown.AddOptions(options);
    dropdown.RefreshShownValue();
}

// The balance may have dropped below the price since the panel was shown.
void BuyPanel::OnBuy_BtnClick()
{
    const std::int32_t price = Tournament::Price();
    const std::int32_t coins = KeySave::Coins();
    // A second press (in the same frame, before the tournament scene loads) buys nothing more.
    if (bought_ || coins < price)
        return;
    bought_ = true;
    // The coins go and the tournament is stored as one.
    const platform::StoreBatch purchase(Engine().Store());
    KeySave::SetCoins(coins - price);
    Engine().Journal().Record("coins", {{"amount", -price}, {"balance", coins - price}, {"source", "purchase"}});
    Tournament::BeginTournament(platform::SceneField::Required(*this, _dropdownTeams, "_dropdownTeams").Value());
}

// The buy button gives way to the question until it is answered.
void BuyPanel::OnAskBuy_BtnClick()
{
    platform::SceneObject* confirm = _confirmPanel.Get();
    // Without a confirmation panel the click buys at once.
    if (!confirm) {
        OnBuy_BtnClick();
        return;
    }
    platform::SceneField::Required(*this, _buyButton, "_buyButton").Object().SetActive(false);
    confirm->SetActive(true);
    // Its labels are there to be written once it is shown.
    if (ShadowText* question = _confirmText.Get())
        question->SetText("PAY " + std::to_string(Tournament::Price()) + " COINS?");
}

void BuyPanel::OnCancelBuy_BtnClick()
{
    if (platform::SceneObject* confirm = _confirmPanel.Get())
        confirm->SetActive(false);
    platform::SceneField::Required(*this, _buyButton, "_buyButton").Object().SetActive(true);
}

void BuyPanel::OnClose_BtnClick()
{
    // Withdraws an open question and restores the buy button first, so the panel does not reopen
    // in the middle of a purchase.
    OnCancelBuy_BtnClick();
    Object().SetActive(false);
}

} // namespace Tournaments
