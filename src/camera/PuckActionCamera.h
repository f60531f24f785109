#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

class Gates;
class Puck;

// On the puck: watches each shot of the user's and tells the camera when it
// heads into the goal and when that is over. A shot must cover 10 units
// before the goal is looked for. Enabled is the component's flag: while it
// is off no tracking runs on physics steps (the stage still follows the
// puck's events).
class PuckActionCamera : public platform::Component {
public:
    enum class TrackState : std::int32_t { none = 0, distance = 1, gates = 2, gatesDirection = 3 };

    Gates* TargetGates() const { return _targetGates.Get(); }
    TrackState State() const { return _trackingState; }

    // Look at the goal / the look may end.
    platform::Event<> OnLookingStart;
    platform::Event<> OnLookingStop;

    static void Describe(platform::TypeBuilder<PuckActionCamera>&) {}

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void Puck_OnPushed();
    void StopTracking();
    void TrackDistance();
    void TrackGates();
    void TrackGatesDirection();
    platform::Vector3 PuckDirection() const;

    platform::Ref<Puck> _puck;
    TrackState _trackingState = TrackState::none;
    float _travelDistance = 0.0f;
    platform::Vector3 _prevPosition{0.0f};
    platform::Vector3 _gatesDirection{0.0f};
    bool _activeLooking = false;
    platform::Ref<Gates> _targetGates;
};
