#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// The coins this level earned, on a result panel: the end-of-level reward
// and what was picked up during play. Written when the panel is first shown,
// after the reward has been paid.
class WinRewardCoins : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<WinRewardCoins>& type);

protected:
    void OnReady() override;

private:
    platform::Ref<platform::Text> _coinsText;
};
