/*
 * Keeps a text equal to the coin balance by listening for changes while enabled.
 */
#include "ui/CoinsInfo.h"

#include <string>
#include "game/KeySave.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(CoinsInfo, CoinsInfo);

void CoinsInfo::Describe(platform::TypeBuilder<CoinsInfo>& type) { type.Field("_text", &CoinsInfo::_text); }

void CoinsInfo::OnEnabled()
{
    KeySave::OnChangeCoins.Add(this, &CoinsInfo::KeySave_OnChangeCoins);
    // Changes made while disabled were not heard, so the current balance is written through the
    // same handler at once.
    KeySave_OnChangeCoins(KeySave::Coins());
}

void CoinsInfo::OnDisabled() { KeySave::OnChangeCoins.Remove(this, &CoinsInfo::KeySave_OnChangeCoins); }

void CoinsInfo::KeySave_OnChangeCoins(std::int32_t value)
{
    platform::SceneField::Required(*this, _text, "_text").SetContent(std::to_string(value));
}
