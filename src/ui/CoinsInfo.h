#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// The coin balance on screen: written as soon as it is shown, then after
// every change of the balance, whoever makes it. A badge that holds at the
// finish keeps the balance of the moment the match ended (it ignores the
// changes made while no match is being played: the reward), so the reward
// does not land before the result panel counts it up; the count-up lets
// it go.
class CoinsInfo : public platform::Component {
public:
    void KeySave_OnChangeCoins(std::int32_t value);

    // The balance it shows.
    std::int32_t Shown() const { return shown_; }
    // Follows the balance again, showing it at once.
    void Release();

    static void Describe(platform::TypeBuilder<CoinsInfo>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Show(std::int32_t value);

    platform::Ref<platform::Text> _text;
    bool _holdAtFinish = false;
    bool held_ = false;
    std::int32_t shown_ = 0;
};
