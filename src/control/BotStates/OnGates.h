#pragma once
#include "control/BotStates/BotControlState.h"
#include "platform/core/Ref.h"

namespace Quill::Path {
class PathMoverToDistance;
}

namespace BotStates {

// The bot keeping goal in a shoot-out: it slides to a random spot of the arc
// every 0.4 to 0.6 s of game time, blind to the puck.
class OnGates : public BotControlState {
protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnBreak() override;

private:
    float GetSleepTime() const;
    void SetRandomPosition();

    float _sleepTime = 0.0f;
    platform::Ref<Quill::Path::PathMoverToDistance> _pathMover;
};

} // namespace BotStates
