#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// Slow motion. SetTimeScale is the one rule that ties the physics step to the
// time scale (0.01 s x scale, so the physics always takes 100 steps per
// second of game time); a scene's TimeScaler component also slows time while
// the finger is on the screen.
class TimeScaler : public platform::Component {
public:
    static constexpr float kPhysicsStepAtFullSpeed = 0.01f;

    static void SetTimeScale(float value);

    static void Describe(platform::TypeBuilder<TimeScaler>& t);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Joystick_OnJoystickDown();
    void Joystick_OnJoystickUp();

    float _slowMoScale = 0.3f;
};
