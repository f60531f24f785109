/*
 * Keeps the flattened pull of a joystick release until the frame ends, then adds its angle to the
 * puck's horizontal velocity to a running sum and maximum. AfterFrame has to follow every frame,
 * or a later velocity is measured against an old pull.
 */
#include "ShotAimWatch.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include "control/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "rink/Player.h"
#include "rink/Puck.h"

ShotAimWatch::ShotAimWatch() { Joystick::OnDirectionUp.Add(this, &ShotAimWatch::Joystick_OnDirectionUp); }

ShotAimWatch::~ShotAimWatch() { Joystick::OnDirectionUp.Remove(this, &ShotAimWatch::Joystick_OnDirectionUp); }

void ShotAimWatch::Joystick_OnDirectionUp(platform::Vector2 pull)
{
    // Subscribed before the scene's own handlers: the player still has the puck.
    const Player* user = Player::User();
    aim_ = platform::Normalized(platform::Vector3(pull.x, 0.0f, pull.y));
    pending_ = user && user->OwningPuck() && aim_ != platform::Vector3(0.0f);
}

void ShotAimWatch::AfterFrame()
{
    if (!pending_)
        return;
    // Cleared before the checks below, so a release without a moving puck is dropped, not carried
    // over.
    pending_ = false;
    const Puck* puck = Puck::Instance();
    if (!puck || puck->Rigidbody()->IsKinematic())
        return;
    const platform::Vector3 v = puck->Rigidbody()->Velocity();
    const platform::Vector3 flight = platform::Normalized(platform::Vector3(v.x, 0.0f, v.z));
    if (flight == platform::Vector3(0.0f))
        return;
    // Rounding can lift the product of two unit vectors just past 1, where acos gives NaN.
    const double degrees = glm::degrees(std::acos(std::clamp(glm::dot(flight, aim_), -1.0f, 1.0f)));
    ++shots_;
    sumDegrees_ += degrees;
    largestDegrees_ = std::max(largestDegrees_, degrees);
}
