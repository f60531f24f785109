#include "rink/Halfback.h"

#include <algorithm>
#include <cmath>
#include "path/Closer.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Random.h"
#include "rink/Player.h"

namespace {
constexpr float kShortestPause = 0.2f;
constexpr float kLongestPause = 0.4f;
} // namespace

void Halfback::Describe(platform::TypeBuilder<Halfback>& t)
{
    t.Inherit<OwnerUnit>().Field("_moveWidth", &Halfback::_moveWidth).Field("_moveSpeed", &Halfback::_moveSpeed);
}

void Halfback::OnCreate()
{
    OwnerUnit::OnCreate();
    // A random starting phase, so halfbacks created together need not slide in step.
    _moveTime = Engine().Random().Value();
    // The track hangs on this first pose. Shooting turns the unit, and a track taken from its
    // current rotation would swing round with it.
    _startPosition = Transform().Position();
    _startRotation = Transform().Rotation();
    OnPuckCollision.Add(this, &Halfback::Halfback_OnPuckCollision);
    OnPuckOwn.Add(this, &Halfback::Halfback_OnPuckOwn);
    OnPuckLose.Add(this, &Halfback::Halfback_OnPuckLose);
}

// The list of players a shot looks for takes its room before play.
void Halfback::OnReady() { Object().Scene().FindAll(players_); }

platform::Vector3 Halfback::_halfAimWidth() const { return platform::kRight * _moveWidth * 0.5f; }

platform::Vector3 Halfback::MinMovePosition(const platform::Vector3& basePoint,
                                            const platform::Quaternion& baseRotation) const
{
    return basePoint - baseRotation * _halfAimWidth();
}

platform::Vector3 Halfback::MaxMovePosition(const platform::Vector3& basePoint,
                                            const platform::Quaternion& baseRotation) const
{
    return basePoint + baseRotation * _halfAimWidth();
}

void Halfback::OnPhysicsStep()
{
    _moveTime += Engine().Clock().PhysicsStep() * _moveSpeed;
    // Ping-pong over a length of 1: from 0 to 1 and back in 2 / _moveSpeed seconds.
    const float m = std::clamp(_moveTime - 2.0f * std::floor(_moveTime / 2.0f), 0.0f, 2.0f);
    // A _moveTime of 2.25 gives m = 0.25 and t = 0.25; at 3.75, m = 1.75 gives t = 0.25 again, now
    // on the way back. On a track 4 wide that is 1 unit from the minimum end.
    const float t = std::clamp(1.0f - std::abs(m - 1.0f), 0.0f, 1.0f);
    // Placed, not driven: the kinematic body sweeps into what stands in its way.
    _rb->SetPosition(glm::mix(MinMovePosition(_startPosition, _startRotation),
                              MaxMovePosition(_startPosition, _startRotation), t));
}

void Halfback::OnFrame()
{
    if (!_owning)
        return;
    _sleepTime -= Engine().Clock().FrameTime();
    if (_sleepTime > 0.0f)
        return;
    const platform::Vector3 direction = platform::Normalized(FindClosestTarget() - Transform().Position());
    // A zero direction gives nothing to face, so the old rotation stays.
    if (direction != platform::Vector3(0.0f))
        Transform().SetRotation(platform::LookRotation(direction));
    // Raises OnPuckLose, whose handler clears _owning, so the next frame stops at the first check
    // instead of shooting again.
    PushPuck(direction, true);
}

platform::Vector3 Halfback::FindClosestTarget() const
{
    const platform::Vector3 position = Transform().Position();
    // Asked again for each shot, because the players on the ice may have changed since OnReady.
    Object().Scene().FindAll(players_);
    const Player* nearest = Closer::GetClosest<Player>(players_, position);
    // With nobody on the ice it shoots straight ahead rather than dropping the puck at its feet.
    return nearest ? nearest->Transform().Position() : position + Transform().Forward();
}

// No check is needed here, as OwnPuck itself refuses a second puck.
void Halfback::Halfback_OnPuckCollision(Puck& puck) { OwnPuck(puck); }

void Halfback::Halfback_OnPuckOwn()
{
    _owning = true;
    // Drawn afresh for each puck taken, so the delay before a shot varies between 0.2 and 0.4
    // seconds.
    _sleepTime = Engine().Random().Range(kShortestPause, kLongestPause);
}

void Halfback::Halfback_OnPuckLose() { _owning = false; }

HOCKEY_COMPONENT(Halfback, Halfback);
