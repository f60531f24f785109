#include "rink/Player.h"

#include <glm/geometric.hpp>
#include "control/UserPlayerControl.h"
#include "path/RadialWaypath.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneField.h"
#include "rink/Gates.h"
#include "rink/IPlayerTriggerable.h"
#include "rink/Puck.h"

namespace {
constexpr float kStunTime = 2.0f;
// A ram stuns only when the rammer is this much faster than the carrier.
constexpr float kStunningRam = 3.0f;
} // namespace

void Player::Describe(platform::TypeBuilder<Player>& t)
{
    t.Inherit<OwnerUnit>().Field("_maxPushForce", &Player::_maxPushForce);
}

void Player::OnCreate()
{
    OwnerUnit::OnCreate();
    if (GetComponent<UserPlayerControl>()) {
        user_ = this;
        controlIdentefier_ = ::ControlIdentefier::User;
    } else {
        bot_ = this;
        controlIdentefier_ = ::ControlIdentefier::Bot;
    }
    deafening_ = std::make_unique<::Deafening>(Transform());
    // Whatever hits a skater, it skates off no faster than it dashes.
    _rb->SetMaxSpeed(DashSpeed());
    OnPuckCollision.Add(this, &Player::Player_OnPuckCollision);
}

void Player::Deafen(float time)
{
    if (this == User())
        return;
    deafening_->Deafen(time);
}

float Player::DashSpeed() const { return _maxPushForce / _rb->Mass(); }

void Player::SetCanOwn(bool canOwn)
{
    _canOwn = canOwn;
    if (OwningPuck())
        LosePuck();
}

void Player::AddPushForce(const platform::Vector3& direction)
{
    if (OwningPuck()) {
        // The skater turns about the vertical only: a low or lofted aim is the
        // push's, and a tilted body would hold its stick under the ice. A zero
        // (or straight up or down) direction leaves the player facing where it did.
        const platform::Vector3 facing(direction.x, 0.0f, direction.z);
        if (platform::Normalized(facing) != platform::Vector3(0.0f))
            Transform().SetRotation(platform::LookRotation(facing));
        PushPuck(direction, false);
        return;
    }
    _rb->SetVelocity(platform::Vector3(0.0f));
    _rb->AddForce(direction * _maxPushForce, platform::ForceMode::Impulse);
}

void Player::SetOnGates()
{
    // Forces and contacts do not move a kinematic body, so the defender is not knocked off the
    // arc.
    _rb->SetIsKinematic(true);
    Quill::Path::RadialWaypath& path =
        platform::SceneField::Need(*this, Gates::Instance(), "a Gates in the scene").Arc();
    Transform().SetPosition(path.GetPosition(path.TotalDistance() * 0.5f));
    _canOwn = false;
    OnGatesSet.Raise();
}

void Player::SetOnField(bool moveable)
{
    _rb->SetIsKinematic(!moveable);
    _canOwn = true;
    OnFieldSet.Raise();
}

void Player::SetPosition(const platform::Vector3& position)
{
    // Without this the player would slide on from the new place with its old speed.
    _rb->SetVelocity(platform::Vector3(0.0f));
    Transform().SetPosition(position);
}

void Player::Player_OnPuckCollision(Puck& puck)
{
    if (puck.Deafened()) {
        // The stunning shot is spent on this player, stunned or not, and not taken.
        puck.SetDeafened(false);
        Deafen(kStunTime);
        return;
    }
    if (!deafening_->Deafened())
        OwnPuck(puck);
}

void Player::OnOwnerUnitCollision(OwnerUnit& ownerUnit)
{
    if (!ownerUnit.OwningPuck())
        return;
    // The puck comes loose on any contact, even from a stunned or slow rammer; the tests below
    // decide only about the stun.
    ownerUnit.LosePuck();
    IDeafenable* target = ownerUnit.Object().GetComponent<IDeafenable>();
    if (deafening_->Deafened() || !target)
        return;
    // The velocities as the collision left them.
    const platform::Vector3 mine = _rb->Velocity();
    const platform::Vector3 theirs = ownerUnit.Rigidbody()->Velocity();
    // The rammer must be the faster one, and the velocities are subtracted as vectors. Speeds 4
    // and 2 in the same direction differ by 2 and stun nobody, while head-on they differ by 6 and
    // do.
    if (glm::dot(mine, mine) > glm::dot(theirs, theirs) && glm::length(mine - theirs) > kStunningRam)
        target->Deafen(kStunTime);
}

void Player::OnTriggerEnter(platform::Collider& other)
{
    if (IPlayerTriggerable* zone = other.Object().GetComponent<IPlayerTriggerable>())
        zone->OnPlayerTriggerEnter(*this);
}

void Player::OnTriggerStay(platform::Collider& other)
{
    if (IPlayerTriggerable* zone = other.Object().GetComponent<IPlayerTriggerable>())
        zone->OnPlayerTriggerStay(*this);
}

HOCKEY_COMPONENT(Player, Player);
