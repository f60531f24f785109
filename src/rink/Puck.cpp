#include "rink/Puck.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneField.h"
#include "platform/services/Log.h"
#include "rink/IPuckCollisionable.h"
#include "rink/IPuckTriggerable.h"
#include "rink/OwnerUnit.h"
#include "rink/Player.h"

namespace {
// The shooter cannot touch its own shot for this long (scaled seconds).
constexpr double kOwnShotGrace = 0.3;
// A deafened puck keeps its flag at least this long and while this fast.
constexpr double kDeafenedAtLeast = 0.3;
constexpr float kDeafenedSpeed = 6.0f;
// A released puck keeps this far off a board's face.
constexpr float kBoardSkin = 0.01f;
// A stick reaching along a board, not into it, is pulled back no further than its carrier.
constexpr float kLeastSlant = 0.05f;
// Zones (triggers) and skaters a release looks past on its way to the stick.
constexpr int kMostThingsOnTheWay = 8;
} // namespace

void Puck::Describe(platform::TypeBuilder<Puck>& t)
{
    t.Field("_maxPushForce", &Puck::_maxPushForce)
        .Field("_deafenEffect", &Puck::_deafenEffect)
        .Field("_bonusEffect", &Puck::_bonusEffect);
}

void Puck::OnCreate()
{
    instance_ = this;
    _rb = platform::SceneField::Need(*this, GetComponent<platform::Rigidbody>(), "a Rigidbody on its object");
    _collider = platform::SceneField::Need(*this, GetComponent<platform::Collider>(), "a collider on its object");
    _startPosition = Transform().Position();
    // Not even for a step: a bounce off a moving defender leaves no faster than a full shot.
    _rb->SetMaxSpeed(_maxPushForce);
}

void Puck::SetDeafened(bool deafened)
{
    if (platform::SceneObject* effect = _deafenEffect.Get())
        effect->SetActive(deafened);
    _deafened = deafened;
}

void Puck::SetBonused(bool bonused)
{
    if (platform::SceneObject* effect = _bonusEffect.Get())
        effect->SetActive(bonused);
    _bonused = bonused;
}

double Puck::SinceLastPush() const { return Engine().Clock().GameTime() - _lastOwnTime; }

void Puck::OnPhysicsStep()
{
    CapMaxVelocity();
    DisableDeafeningBySpeed();
}

void Puck::CapMaxVelocity()
{
    // A carried puck follows its parent, so there is no speed of its own to cap.
    if (_rb->IsKinematic())
        return;
    const platform::Vector3 velocity = _rb->Velocity();
    // Only the length is cut, not the direction: with a limit of 10, a velocity of (12, 0, 16) has
    // length 20 and becomes (6, 0, 8).
    if (glm::dot(velocity, velocity) > _maxPushForce * _maxPushForce)
        _rb->SetVelocity(platform::Normalized(velocity) * _maxPushForce);
}

void Puck::DisableDeafeningBySpeed()
{
    if (!_deafened)
        return;
    const platform::Vector3 velocity = _rb->Velocity();
    // Both tests must hold, so a shot that starts slowly keeps its flag at first. Later than 0.3
    // seconds after the push, a puck at speed 5 loses it (25 < 36) and one at speed 7 keeps it.
    if (SinceLastPush() > kDeafenedAtLeast && glm::dot(velocity, velocity) < kDeafenedSpeed * kDeafenedSpeed)
        SetDeafened(false);
}

void Puck::OwnByUnit(OwnerUnit& owner, platform::Transform& parent)
{
    _lastOwnerUnit = owner;
    // The parent comes first, so that the zero position below means the carrying point itself.
    Transform().SetParent(&parent);
    Transform().SetLocalPosition(platform::Vector3(0.0f));
    Transform().SetLocalRotation(platform::Identity());
    _rb->SetIsKinematic(true);
    _collider->SetEnabled(false);
    SetBonused(false);
    OnOwned.Raise();
}

void Puck::Push(const platform::Vector3& direction, bool deafened)
{
    SetDeafened(deafened);
    const platform::Vector3 release = ReleasePoint();
    Transform().SetParent(nullptr);
    Transform().SetPosition(release);
    Transform().SetRotation(platform::Identity());
    _rb->SetIsKinematic(false);
    _collider->SetEnabled(true);
    _rb->AddForce(direction * _maxPushForce, platform::ForceMode::Impulse);
    _lastOwnTime = static_cast<float>(Engine().Clock().GameTime());
    OnPushed.Raise();
}

// On the ice, whatever the carrier's stick does (a bot bent over a low shot
// holds it below the ice), and short of any board, post or defender between
// the carrier and its stick: a carrier pressed against the boards holds the
// puck inside them, and a puck set free there would slip through.
platform::Vector3 Puck::ReleasePoint() const
{
    platform::Vector3 point = Transform().Position();
    point.y = _startPosition.y;
    const OwnerUnit* owner = _lastOwnerUnit.Get();
    platform::PhysicsWorld* world = Engine().Physics();
    if (!owner || !world)
        return point;
    platform::Vector3 from = owner->Transform().Position();
    from.y = point.y;
    const float length = glm::length(point - from);
    const platform::Vector3 dir = platform::Normalized(point - from);
    if (dir == platform::Vector3(0.0f))
        return point;
    const platform::ColliderShape shape = _collider->Shape();
    const float radius = shape.kind == platform::ColliderShape::Kind::Box ? std::max(shape.size.x, shape.size.z) * 0.5f
                                                                          : shape.radius;
    float along = 0.0f;
    for (int i = 0; i < kMostThingsOnTheWay; ++i) {
        const auto hit = world->Raycast(from + dir * along, dir, length + radius - along);
        if (!hit)
            break;
        const platform::Rigidbody* body = hit->collider->AttachedRigidbody();
        if (!hit->collider->IsTrigger() && (!body || body->IsKinematic())) {
            // Clear of the face by the puck's radius, however slanting the way in.
            const float slant = std::max(-glm::dot(dir, hit->normal), kLeastSlant);
            return from + dir * std::max(0.0f, along + hit->distance - (radius + kBoardSkin) / slant);
        }
        along += hit->distance + kBoardSkin;
    }
    return point;
}

void Puck::ResetOnStartPosition(float delay)
{
    if (delay > 0.0f) {
        // Real time: the return ignores slow motion.
        Object().SetActive(false);
        // The callback passes 0, so the second call takes the immediate path below and shows the
        // puck again.
        Engine().Tweens().DelayedCall(Object(), delay, [this] { ResetOnStartPosition(0.0f); },
                                      platform::TweenClock::Unscaled);
        return;
    }
    // Kinematic stands for carried here: the carrier has to let go before the puck is moved away
    // from it.
    if (_rb->IsKinematic())
        if (OwnerUnit* owner = _lastOwnerUnit.Get())
            owner->LosePuck();
    Object().SetActive(true);
    Transform().SetPosition(_startPosition);
    Transform().SetRotation(platform::Identity());
    _rb->SetVelocity(platform::Vector3(0.0f));
    _rb->SetRotation(platform::Identity());
    SetBonused(false);
}

const Player* Puck::LastPlayer() const
{
    const OwnerUnit* last = _lastOwnerUnit.Get();
    return last ? last->Object().GetComponent<Player>() : nullptr;
}

void Puck::OnGatesTrigger()
{
    ResetOnStartPosition(0.5f);
    OwnerUnit* last = _lastOwnerUnit.Get();
    if (!last)
        return;
    if (const Player* player = LastPlayer()) {
        // The side that shot last scores, wherever the shot went.
        Game* game = Game::Instance();
        if (Match* match = game ? game->ActiveMatch() : nullptr) {
            if (player->ControlIdentefier() == ::ControlIdentefier::User)
                match->AddUserScore();
            else
                match->AddBotScore();
        }
    } else {
        Engine().Log().Info({"GOAL by defender ", last->Object().Name()});
    }
    OnGates.Raise();
}

void Puck::OnCollision(const platform::Contact& contact)
{
    OnHit.Raise(contact);
    platform::SceneObject& other = contact.OtherObject();
    if (Unit* unit = other.GetComponent<Unit>()) {
        // Without the grace time a shot that touches its shooter on the way out would be handed
        // straight back. Other units are not held off, and OnHit has been raised in either case.
        if (unit == _lastOwnerUnit.Get() && SinceLastPush() < kOwnShotGrace)
            return;
        unit->PuckCollision(*this);
    } else if (IPuckCollisionable* prop = other.GetComponent<IPuckCollisionable>()) {
        prop->OnPuckCollision(*this);
    }
}

void Puck::OnTriggerEnter(platform::Collider& other)
{
    if (IPuckTriggerable* trigger = other.Object().GetComponent<IPuckTriggerable>())
        trigger->OnPuckTrigger(*this);
}

HOCKEY_COMPONENT(Puck, Puck);
