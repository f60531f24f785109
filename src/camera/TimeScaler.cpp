#include "camera/TimeScaler.h"

#include "control/Joystick.h"
#include "platform/engine/Engine.h"

void TimeScaler::Describe(platform::TypeBuilder<TimeScaler>& t) { t.Field("_slowMoScale", &TimeScaler::_slowMoScale); }

void TimeScaler::SetTimeScale(float value)
{
    platform::Clock& clock = platform::Engine::Current()->Clock();
    clock.SetTimeScale(value);
    // At scale 0.3 the step is 0.003 s; left at 0.01 s, slow motion would get fewer physics steps
    // per real second.
    clock.SetPhysicsStep(value * kPhysicsStepAtFullSpeed);
}

void TimeScaler::OnCreate()
{
    Joystick::OnDown.Add(this, &TimeScaler::Joystick_OnJoystickDown);
    Joystick::OnUp.Add(this, &TimeScaler::Joystick_OnJoystickUp);
}

void TimeScaler::OnDestroyed()
{
    Joystick::OnDown.Remove(this, &TimeScaler::Joystick_OnJoystickDown);
    Joystick::OnUp.Remove(this, &TimeScaler::Joystick_OnJoystickUp);
}

void TimeScaler::Joystick_OnJoystickDown()
{
    // Time already running slower (the goal look) is left alone.
    if (Engine().Clock().TimeScale() >= _slowMoScale)
        SetTimeScale(_slowMoScale);
}

void TimeScaler::Joystick_OnJoystickUp() { SetTimeScale(1.0f); }

HOCKEY_COMPONENT(TimeScaler, TimeScaler);
