#pragma once
#include "control/UserStates/UserControlState.h"
#include "platform/core/Event.h"

namespace UserStates {

// The user's player on the rink: press to aim (time slows), drag to turn,
// release to shoot the carried puck or to dash, along the pull.
class InField : public UserControlState {
public:
    // Aiming began / ended; the pull arrow shows in between.
    static inline platform::Event<> OnDrawingBegin;
    static inline platform::Event<> OnDrawingEnd;

protected:
    void OnStart() override;
    void OnBreak() override;
    void Joystick_OnDown() override;
    void Joystick_OnUp(platform::Vector2 direction) override;
    void Joystick_OnMove(platform::Vector2 direction) override;

private:
    void InField_OnEnableChange();
    void Deafening_OnDeafenStateChange(bool deafened);

    bool _joystickTouched = false;
};

} // namespace UserStates
