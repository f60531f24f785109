#include "camera/PuckActionCamera.h"

#include "control/UserPlayerControl.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneField.h"
#include "rink/Gates.h"
#include "rink/OwnerUnit.h"
#include "rink/Puck.h"

namespace {
constexpr float kDistanceBeforeLook = 10.0f;
constexpr float kRayLift = 0.2f;
constexpr float kLookAheadSeconds = 0.5f;
// About 66.4 degrees off the detected direction ends the look.
constexpr float kMinAlignment = 0.4f;
} // namespace

void PuckActionCamera::OnCreate()
{
    _puck = platform::SceneField::Need(*this, Object().GetComponent<Puck>(), "a Puck on its object");
    _puck->OnOwned.Add(this, &PuckActionCamera::StopTracking);
    _puck->OnPushed.Add(this, &PuckActionCamera::Puck_OnPushed);
    _puck->OnGates.Add(this, &PuckActionCamera::StopTracking);
}

void PuckActionCamera::Puck_OnPushed()
{
    // Only the user's shots are followed.
    OwnerUnit* shooter = _puck->LastOwner();
    if (!shooter || !shooter->Object().GetComponent<UserPlayerControl>())
        return;
    _trackingState = TrackState::distance;
    _travelDistance = 0.0f;
    _prevPosition = _puck->Transform().Position();
}

void PuckActionCamera::OnPhysicsStep()
{
    switch (_trackingState) {
    case TrackState::distance: TrackDistance(); break;
    case TrackState::gates: TrackGates(); break;
    case TrackState::gatesDirection: TrackGatesDirection(); break;
    case TrackState::none: break;
    }
}

void PuckActionCamera::TrackDistance()
{
    const platform::Vector3 position = _puck->Transform().Position();
    // Summed step by step, so a rebounding puck is measured along its path and not straight from
    // the shooter.
    _travelDistance += glm::distance(position, _prevPosition);
    _prevPosition = position;
    if (_travelDistance >= kDistanceBeforeLook)
        _trackingState = TrackState::gates;
}

platform::Vector3 PuckActionCamera::PuckDirection() const { return platform::Normalized(_puck->Rigidbody()->Velocity()); }

void PuckActionCamera::TrackGates()
{
    const platform::Vector3 dir = PuckDirection();
    // The ray is as long as half a second of travel: 10 units at a speed of 20, so a faster shot
    // is noticed from farther off.
    const float reach = glm::length(_puck->Rigidbody()->Velocity()) * kLookAheadSeconds;
    platform::PhysicsWorld* world = Engine().Physics();
    // Without a direction there is nothing to cast along; the stage stays as it is and the next
    // step tries again.
    if (!world || dir == platform::Vector3(0.0f))
        return;
    const auto hit = world->Raycast(_puck->Transform().Position() + platform::kUp * kRayLift, dir, reach);
    if (!hit || hit->collider->Object().Tag() != "Gates")
        return;
    _gatesDirection = dir;
    _trackingState = TrackState::gatesDirection;
    // Must be set before the event is raised, because the camera's handler reads TargetGates() to
    // find where to fly.
    _targetGates = hit->collider->Object().GetComponent<Gates>();
    _activeLooking = true;
    OnLookingStart.Raise();
}

void PuckActionCamera::TrackGatesDirection()
{
    // A zero direction gives a dot product of 0, which is below 0.4, so a puck that stops ends the
    // look as well.
    if (glm::dot(_gatesDirection, PuckDirection()) < kMinAlignment)
        StopTracking();
}

void PuckActionCamera::StopTracking()
{
    _trackingState = TrackState::none;
    // A shot that never met the goal ends silently, so a stop is raised only after a start.
    if (!_activeLooking)
        return;
    _activeLooking = false;
    OnLookingStop.Raise();
}

HOCKEY_COMPONENT(PuckActionCamera, PuckActionCamera);
