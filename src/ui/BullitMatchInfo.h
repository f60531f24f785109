#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}
class PointProgressBar;

// The shoot-out board: the two sides' names and a mark per attack on each
// side's bar. The first three attacks of a side are always marked; after
// them a miss is marked only once a fourth mark stands, so sudden death
// starts its row with a goal.
class BullitMatchInfo : public platform::Component {
public:
    void BullitMatch_OnUserTurnEnd(bool inGates);
    void BullitMatch_OnBotTurnEnd(bool inGates);

    static void Describe(platform::TypeBuilder<BullitMatchInfo>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void Mark(PointProgressBar& points, std::int32_t& shown, bool inGates);

    platform::Ref<PointProgressBar> _userPoints;
    platform::Ref<PointProgressBar> _botPoints;
    platform::Ref<platform::Text> _userName;
    platform::Ref<platform::Text> _botName;
    // Marks shown so far; one shoot-out per scene, so never reset.
    std::int32_t _userEndTurn = 0;
    std::int32_t _botEndTurn = 0;
};
