#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// The coin balance on screen: written as soon as it is shown, then after
// every change of the balance, whoever makes it.
class CoinsInfo : public platform::Component {
public:
    void KeySave_OnChangeCoins(std::int32_t value);

    static void Describe(platform::TypeBuilder<CoinsInfo>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Ref<platform::Text> _text;
};
