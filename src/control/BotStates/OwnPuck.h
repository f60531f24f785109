#pragma once
#include "control/BotStates/BotControlState.h"
#include "platform/core/Math.h"

namespace BotStates {

// Carrying: a short wait, then a full-strength shot at a random direction,
// the goal's side segment or the goal mouth; stronger bots pick the mouth more.
class OwnPuck : public BotControlState {
protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnBreak() override {}

private:
    platform::Vector3 GetPushDirection() const;
    platform::Vector3 RandomPushPosition() const;
    platform::Vector3 GatesSidePosition() const;
    platform::Vector3 GateFlapsPosition() const;

    float _delayTime = 0.0f;
};

} // namespace BotStates
