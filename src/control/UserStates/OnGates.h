#pragma once
#include "control/UserStates/UserControlState.h"
#include "platform/core/Ref.h"

namespace Quill::Path {
class PathMoverToDistance;
}

namespace UserStates {

// The user keeping goal in a shoot-out: the drag's sideways pull slides the
// keeper along the arc in front of the goal; no aim, no shot.
class OnGates : public UserControlState {
protected:
    void OnStart() override;
    void OnBreak() override;
    void Joystick_OnDown() override {}
    void Joystick_OnUp(platform::Vector2) override {}
    void Joystick_OnMove(platform::Vector2 direction) override;

private:
    platform::Ref<Quill::Path::PathMoverToDistance> _pathMover;
};

} // namespace UserStates
