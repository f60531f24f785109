#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "rink/IPuckTriggerable.h"

// A zone that marks the passing puck as bonused, so that multiplier gates pay
// it double until a unit takes it or it is reset.
class PuckBonusTrigger : public platform::Component, public IPuckTriggerable {
public:
    void OnPuckTrigger(Puck& puck) override;

    static void Describe(platform::TypeBuilder<PuckBonusTrigger>&) {}
};
