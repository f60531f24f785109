#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// Shakes the drawn view of its object's camera for a moment after every
// goal, on real time, so that it shakes in the goal look's slow motion too.
// Only the picture moves: the camera's own moves (the shot camera's glides)
// go on underneath untouched. With less motion asked for, it stays still.
class GoalShake : public platform::Component {
public:
    void Match_OnAnyGoal(bool byUser);

    static void Describe(platform::TypeBuilder<GoalShake>& t)
    {
        t.Field("_amplitude", &GoalShake::_amplitude).Field("_duration", &GoalShake::_duration);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    float _amplitude = 0.35f;  // world units at the start
    float _duration = 0.5f;    // seconds of real time
    float elapsed_ = -1.0f;    // since the goal; below 0: still
};
