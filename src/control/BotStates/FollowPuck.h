#pragma once
#include "control/BotStates/BotControlState.h"
#include "platform/core/Math.h"

namespace BotStates {

// Chasing: a self-push toward the puck after every reaction interval,
// shorter for stronger bots; a goal straight ahead sends it off to the +x side.
class FollowPuck : public BotControlState {
protected:
    void OnStart() override { _sleepTime = GetSleepTime(); }
    void OnUpdate() override;
    void OnBreak() override {}

private:
    float GetSleepTime() const;
    void SelfPush();

    float _sleepTime = 0.0f;
};

} // namespace BotStates
