#include "ui/CoinsInfo.h"

#include <string>
#include "game/KeySave.h"
#include "game/Match.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "ui/MatchDisplay.h"

HOCKEY_COMPONENT(CoinsInfo, CoinsInfo);

void CoinsInfo::Describe(platform::TypeBuilder<CoinsInfo>& type)
{
    type.Field("_text", &CoinsInfo::_text).Field("_holdAtFinish", &CoinsInfo::_holdAtFinish);
}

void CoinsInfo::OnEnabled()
{
    KeySave::OnChangeCoins.Add(this, &CoinsInfo::KeySave_OnChangeCoins);
    Show(KeySave::Coins());
}

void CoinsInfo::OnDisabled()
{
    KeySave::OnChangeCoins.Remove(this, &CoinsInfo::KeySave_OnChangeCoins);
}

void CoinsInfo::KeySave_OnChangeCoins(std::int32_t value)
{
    if (_holdAtFinish) {
        const Match* match = MatchDisplay::Current();
        held_ = held_ || (match && !match->Active());
    }
    if (!held_)
        Show(value);
}

void CoinsInfo::Release()
{
    held_ = false;
    Show(KeySave::Coins());
}

void CoinsInfo::Show(std::int32_t value)
{
    shown_ = value;
    platform::SceneField::Required(*this, _text, "_text").SetContent(std::to_string(value));
}
