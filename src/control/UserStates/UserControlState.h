#pragma once
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class UserPlayerControl;

namespace UserStates {

// One way the user's input drives the user's player. A fresh state for
// every placement; Start subscribes it to the joystick, Break removes it.
class UserControlState {
public:
    virtual ~UserControlState() = default;

    void Start(UserPlayerControl& userControl);
    void Break();
    // Raises OnEnableChange, also when the value did not change.
    void SetEnabled(bool value);
    bool Enabled() const { return _enabled; }

    platform::Event<> OnEnableChange;

protected:
    UserControlState() = default;

    virtual void OnStart() = 0;
    virtual void OnBreak() = 0;
    virtual void Joystick_OnDown() = 0;
    virtual void Joystick_OnUp(platform::Vector2 direction) = 0;
    virtual void Joystick_OnMove(platform::Vector2 direction) = 0;

    UserPlayerControl& Control() const { return *_userControl; }

private:
    UserPlayerControl* _userControl = nullptr;  // the owner, which outlives its states
    bool _enabled = true;
};

} // namespace UserStates
