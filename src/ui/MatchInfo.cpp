/*
 * Switches on the one display group that fits the installed match and switches off the others. It
 * listens for match changes while enabled and, on enabling, runs the same handler for a match
 * already there, so both routes give the same result.
 */
#include "ui/MatchInfo.h"

#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneField.h"
#include "ui/MatchDisplay.h"

HOCKEY_COMPONENT(MatchInfo, MatchInfo);

void MatchInfo::Describe(platform::TypeBuilder<MatchInfo>& type)
{
    type.Field("_classicMatch", &MatchInfo::_classicMatch)
        .Field("_bullitMatch", &MatchInfo::_bullitMatch)
        .Field("_coinsMultiplierMatch", &MatchInfo::_coinsMultiplierMatch);
}

void MatchInfo::OnEnabled()
{
    Game::OnMatchChange.Add(this, &MatchInfo::Game_OnMatchChange);
    // Shown before the game installed its match: the change will come.
    if (Match* match = MatchDisplay::Current())
        Game_OnMatchChange(*match);
}

void MatchInfo::OnDisabled() { Game::OnMatchChange.Remove(this, &MatchInfo::Game_OnMatchChange); }

void MatchInfo::Game_OnMatchChange(Match& match)
{
    // All three groups are set on every change, so the group of the previous match is turned off
    // too. A shoot-out gives off, on, off; a type without a group turns all three off.
    const ::MatchType type = match.MatchType();
    platform::SceneField::Required(*this, _classicMatch, "_classicMatch").SetActive(type == ::MatchType::Classic);
    platform::SceneField::Required(*this, _bullitMatch, "_bullitMatch").SetActive(type == ::MatchType::Bullit);
    platform::SceneField::Required(*this, _coinsMultiplierMatch, "_coinsMultiplierMatch")
        .SetActive(type == ::MatchType::CoinsMultiplier);
}
