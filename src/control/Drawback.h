#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class RectTransform;
}

// The pull arrow: while the user aims on the rink it grows out of the
// user's stick toward where the shot will go, as long as the pull is
// strong. Never shown while the user keeps goal in a shoot-out.
class Drawback : public platform::Component {
public:
    void UserPlayerControl_OnDrawingBegin();
    void UserPlayerControl_OnDrawingEnd();
    void Joystick_OnMove(platform::Vector2 direction);

    // The arrow's turn in degrees from the screen's right axis to the pull,
    // counter-clockwise positive; 0 for no pull.
    static float ArrowAngle(platform::Vector2 direction);

    static void Describe(platform::TypeBuilder<Drawback>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void PlaceAtUser(platform::RectTransform& arrow) const;
    void StopFollowing();

    // Grows from its pivot along its local x axis: the pivot sits at the tail.
    platform::Ref<platform::RectTransform> _arrow;
    // The arrow's length at a full pull, in canvas units.
    float _maxWidth = 200.0f;
    bool following_ = false;  // subscribed to the joystick's moves
};
