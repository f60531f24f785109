#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}
class CoinsInfo;

// The balance on a result panel, counted up from what the held coin badge
// still shows (the balance before the reward) to the balance now, on
// unscaled time, easing out; at the end the badge shows the new balance too.
// Without a badge it shows the balance at once.
class CoinCountUp : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<CoinCountUp>& type);

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Show(std::int32_t value);

    platform::Ref<platform::Text> _text;
    platform::Ref<CoinsInfo> _badge;
    float _seconds = 1.0f;
    std::int32_t from_ = 0, to_ = 0;
    float elapsed_ = 0.0f;
    bool counting_ = false;
};
