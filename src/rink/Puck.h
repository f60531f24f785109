#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"

class OwnerUnit;
class Player;

// The one puck of a rink: free (pushed around by the physics) or carried by
// a unit (parented to its carrying point, kinematic, collider off). It caps
// its own speed, may carry a stunning shot (Deafened), hands its contacts to
// units, triggers and props, and credits goals.
class Puck : public platform::Component {
public:
    static Puck* Instance() { return instance_.Get(); }

    platform::Rigidbody* Rigidbody() const { return _rb.Get(); }
    OwnerUnit* LastOwner() const { return _lastOwnerUnit.Get(); }
    // The player who touched the puck last; none after a defender, or before anyone.
    const Player* LastPlayer() const;
    bool Deafened() const { return _deafened; }
    void SetDeafened(bool deafened);
    bool Bonused() const { return _bonused; }
    // The fastest the puck moves free: the scale of a push is its speed limit.
    float MaxSpeed() const { return _maxPushForce; }
    void SetBonused(bool bonused);

    // Called by OwnerUnit::OwnPuck with its carrying point.
    void OwnByUnit(OwnerUnit& owner, platform::Transform& parent);
    // Shoots the puck off its carrier with the impulse direction x _maxPushForce;
    // the length of direction scales the shot.
    void Push(const platform::Vector3& direction, bool deafened);
    // Back to the start point: after delay seconds of unscaled time (hidden
    // meanwhile) when delay > 0, else at once.
    void ResetOnStartPosition(float delay);
    // A goal; called by the gates.
    void OnGatesTrigger();

    platform::Event<> OnOwned;
    platform::Event<> OnPushed;
    platform::Event<> OnGates;
    // Every contact with a solid collider, before it is handed on (the sounds).
    platform::Event<const platform::Contact&> OnHit;

    void OnCollision(const platform::Contact& contact) override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeBuilder<Puck>& t);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void CapMaxVelocity();
    // Where a push sets the puck free.
    platform::Vector3 ReleasePoint() const;
    void DisableDeafeningBySpeed();
    // Seconds of the scaled clock since the last push.
    double SinceLastPush() const;

    static inline platform::Ref<Puck> instance_;

    float _maxPushForce = 10.0f;
    platform::Ref<platform::SceneObject> _deafenEffect;
    platform::Ref<platform::SceneObject> _bonusEffect;
    platform::Ref<platform::Rigidbody> _rb;
    platform::Ref<platform::Collider> _collider;
    platform::Ref<OwnerUnit> _lastOwnerUnit;
    float _lastOwnTime = 0.0f;  // written by pushes, despite the name
    bool _deafened = false;
    bool _bonused = false;
    platform::Vector3 _startPosition{0.0f};
};
