#pragma once
#include <memory>
#include "control/PlayerControl.h"
#include "control/UserStates/UserControlState.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// The user's controller on the user's player: runs the field state (aim and
// shoot or dash) or the keeper state of a shoot-out. Its presence marks the
// user's player.
class UserPlayerControl : public PlayerControl {
public:
    static UserPlayerControl* Instance() { return instance_.Get(); }

    // Whether the user's input drives the player: handed to the running
    // state, which must exist. This is the control's own flag; the component
    // itself stays enabled.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Off in the bonus level: aiming does not slow time.
    bool CanSlowTime() const { return canSlowTime_; }
    void SetCanSlowTime(bool canSlowTime) { canSlowTime_ = canSlowTime; }

    static void Describe(platform::TypeBuilder<UserPlayerControl>& t) { t.Inherit<PlayerControl>(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Player_OnFieldSet();
    void Player_OnGatesSet();
    void StartState(std::unique_ptr<UserStates::UserControlState> state);

    static inline platform::Ref<UserPlayerControl> instance_;
    std::unique_ptr<UserStates::UserControlState> _currentState;
    bool _enabled = true;
    bool canSlowTime_ = true;
};
