#include "ui/CoinCountUp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "game/KeySave.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "ui/CoinsInfo.h"

HOCKEY_COMPONENT(CoinCountUp, CoinCountUp);

void CoinCountUp::Describe(platform::TypeBuilder<CoinCountUp>& type)
{
    type.Field("_text", &CoinCountUp::_text).Field("_badge", &CoinCountUp::_badge).Field("_seconds", &CoinCountUp::_seconds);
}

void CoinCountUp::OnEnabled()
{
    to_ = KeySave::Coins();
    const CoinsInfo* badge = _badge.Get();
    from_ = badge ? badge->Shown() : to_;
    elapsed_ = 0.0f;
    counting_ = true;
    Show(from_);
}

void CoinCountUp::OnFrame()
{
    if (!counting_)
        return;
    elapsed_ += Engine().Clock().UnscaledFrameTime();
    // A duration of zero or less finishes on the first frame and avoids the division.
    const float t = _seconds > 0.0f ? std::min(elapsed_ / _seconds, 1.0f) : 1.0f;
    // Fast first, then slowing: halfway through, t = 0.5 gives 0.75, so 100 to 200 shows 175.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    Show(from_ + static_cast<std::int32_t>(std::lround(static_cast<float>(to_ - from_) * eased)));
    if (t < 1.0f)
        return;
    counting_ = false;
    if (CoinsInfo* badge = _badge.Get())
        badge->Release();
}

void CoinCountUp::Show(std::int32_t value)
{
    platform::SceneField::Required(*this, _text, "_text").SetContent(std::to_string(value));
}
