/*
 * Writes the caption that belongs to the installed match's type into the ShadowText on the same
 * object. While enabled it follows match changes, and on enabling it also handles a match that is
 * already installed, whose change event it may have missed. The captions themselves come from the
 * registered fields.
 */
#include "ui/MatchCaption.h"

#include "game/Game.h"
#include "game/Match.h"
#include "platform/core/SceneObject.h"
#include "ui/MatchDisplay.h"
#include "ui/ShadowText.h"

HOCKEY_COMPONENT(MatchCaption, MatchCaption);

void MatchCaption::Describe(platform::TypeBuilder<MatchCaption>& type)
{
    type.Field("_classic", &MatchCaption::_classic)
        .Field("_bullit", &MatchCaption::_bullit)
        .Field("_coinsMultiplier", &MatchCaption::_coinsMultiplier)
        .Field("_tutorial", &MatchCaption::_tutorial);
}

void MatchCaption::OnEnabled()
{
    Game::OnMatchChange.Add(this, &MatchCaption::Game_OnMatchChange);
    // Shown before the game installed its match: the change will come.
    if (Match* match = MatchDisplay::Current())
        Game_OnMatchChange(*match);
}

void MatchCaption::OnDisabled() { Game::OnMatchChange.Remove(this, &MatchCaption::Game_OnMatchChange); }

void MatchCaption::Game_OnMatchChange(Match& match)
{
    // Stays null for a type with no caption; an empty caption is treated the same way below, so it
    // never blanks the label.
    const std::string* caption = nullptr;
    switch (match.MatchType()) {
    case ::MatchType::Classic: caption = &_classic; break;
    case ::MatchType::Bullit: caption = &_bullit; break;
    case ::MatchType::CoinsMultiplier: caption = &_coinsMultiplier; break;
    case ::MatchType::Tutorial: caption = &_tutorial; break;
    case ::MatchType::Null: break;
    }
    // A match type without a caption of its own keeps the scene's text.
    ShadowText* text = GetComponent<ShadowText>();
    if (caption && !caption->empty() && text)
        text->SetText(*caption);
}
