#pragma once
#include <memory>
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "rink/ControlIdentefier.h"
#include "rink/Deafening.h"
#include "rink/IDeafenable.h"
#include "rink/OwnerUnit.h"

// One of the rink's two hockey players, steered by the controller on its
// object (the user's or the bot's). It skates by impulses, carries and shoots
// the puck, rams carriers to knock the puck free, and can be stunned (the
// bot's only).
class Player : public OwnerUnit, public IDeafenable {
public:
    static Player* User() { return user_.Get(); }
    static Player* Bot() { return bot_.Get(); }

    ::ControlIdentefier ControlIdentefier() const { return controlIdentefier_; }
    ::Deafening& Deafening() override { return *deafening_; }
    // The user's player is never stunned.
    // The speed of a full dash: the fastest a skater moves of its own accord.
    float DashSpeed() const;
    void Deafen(float time) override;
    bool CanOwn() const { return _canOwn; }
    // Clearing it drops a carried puck.
    void SetCanOwn(bool canOwn);

    // Shoots when carrying the puck (turning to face the shot), else skates:
    // the old motion is replaced by the impulse direction x _maxPushForce.
    void AddPushForce(const platform::Vector3& direction);
    // The goal defender of a shoot-out turn: fixed at the middle of the gates' arc.
    void SetOnGates();
    void SetOnField(bool moveable);
    void SetPosition(const platform::Vector3& position);

    platform::Event<> OnGatesSet;
    platform::Event<> OnFieldSet;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;

    static void Describe(platform::TypeBuilder<Player>& t);

protected:
    void OnCreate() override;
    void OnOwnerUnitCollision(OwnerUnit& ownerUnit) override;

private:
    void Player_OnPuckCollision(Puck& puck);

    static inline platform::Ref<Player> user_;
    static inline platform::Ref<Player> bot_;

    float _maxPushForce = 300.0f;
    ::ControlIdentefier controlIdentefier_ = ::ControlIdentefier::Bot;
    std::unique_ptr<::Deafening> deafening_;
};
