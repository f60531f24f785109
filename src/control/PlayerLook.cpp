#include "control/PlayerLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <glm/geometric.hpp>
#include "control/Joystick.h"
#include "control/UserStates/InField.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "rink/Player.h"
#include "rink/Puck.h"

HOCKEY_COMPONENT(PlayerLook, PlayerLook);

using UserStates::InField;

namespace {
constexpr float kLeanRate = 8.0f;      // how fast the lean follows, per second
constexpr float kWindUpRate = 18.0f;   // how fast the stick follows the pull, per second
constexpr float kFollowThrough = 0.3f; // seconds of the swing after a shot
}

void PlayerLook::Describe(platform::TypeBuilder<PlayerLook>& t)
{
    t.Field("_model", &PlayerLook::_model)
        .Field("_arms", &PlayerLook::_arms)
        .Field("_jersey", &PlayerLook::_jersey)
        .Field("_trim", &PlayerLook::_trim)
        .Field("_lean", &PlayerLook::_lean)
        .Field("_leanSpeed", &PlayerLook::_leanSpeed);
}

void PlayerLook::OnCreate()
{
    player_ = Object().GetComponent<Player>();
    if (platform::SceneObject* model = _model.Get()) {
        for (platform::MeshRenderer* part : model->GetComponentsInChildren<platform::MeshRenderer>()) {
            const bool jersey = part->Object().CompareTag("Jersey");
            if (jersey || part->Object().CompareTag("Trim"))
                for (platform::Material& material : part->Materials())
                    material.SetColor("_Color", jersey ? _jersey : _trim);
        }
        // A few draws a player: the body's parts of a colour as one mesh, the arms' (which swing) as others.
        platform::MeshBatch::Merge(*model, _arms.Get());
        if (platform::SceneObject* arms = _arms.Get())
            platform::MeshBatch::Merge(*arms);
    }
    InField::OnDrawingBegin.Add(this, &PlayerLook::UserPlayerControl_OnDrawingBegin);
    InField::OnDrawingEnd.Add(this, &PlayerLook::UserPlayerControl_OnDrawingEnd);
    Joystick::OnMove.Add(this, &PlayerLook::Joystick_OnMove);
}

void PlayerLook::OnReady()
{
    if (Puck* puck = Puck::Instance()) {
        puck->OnPushed.Add(this, &PlayerLook::Puck_OnPushed);
        puck_ = puck;
    }
}

void PlayerLook::OnDestroyed()
{
    InField::OnDrawingBegin.Remove(this, &PlayerLook::UserPlayerControl_OnDrawingBegin);
    InField::OnDrawingEnd.Remove(this, &PlayerLook::UserPlayerControl_OnDrawingEnd);
    Joystick::OnMove.Remove(this, &PlayerLook::Joystick_OnMove);
    // Taken from puck_, the puck subscribed to in OnReady, and skipped if there was none.
    if (Puck* puck = puck_.Get())
        puck->OnPushed.Remove(this, &PlayerLook::Puck_OnPushed);
}

bool PlayerLook::IsUser() const { return player_.Get() && player_.Get() == Player::User(); }

void PlayerLook::UserPlayerControl_OnDrawingBegin()
{
    aiming_ = IsUser();
    // Without this the stick would head for the last pull's strength until the first move of the
    // new one.
    pull_ = 0.0f;
}

void PlayerLook::UserPlayerControl_OnDrawingEnd() { aiming_ = false; }

void PlayerLook::Joystick_OnMove(platform::Vector2 pull)
{
    if (aiming_)
        pull_ = std::min(glm::length(pull), 1.0f);
}

void PlayerLook::Puck_OnPushed()
{
    const Puck* puck = puck_.Get();
    // The puck reports every push, so only the look whose player owned it last starts a swing.
    if (puck && player_.Get() && static_cast<const OwnerUnit*>(player_.Get()) == puck->LastOwner())
        sinceShot_ = 0.0f;
}

void PlayerLook::OnFrame()
{
    const platform::Clock& clock = Engine().Clock();
    Lean(clock.FrameTime());
    Swing(clock.FrameTime(), clock.UnscaledFrameTime());
}

void PlayerLook::Lean(float dt)
{
    platform::SceneObject* model = _model.Get();
    const platform::Rigidbody* body = Object().GetComponent<platform::Rigidbody>();
    if (!model || !body)
        return;
    const platform::Vector3 local = Transform().InverseTransformDirection(body->Velocity());
    // Forward speed drives the first angle and sideways speed the second, each capped at the full
    // lean. At 3.5 units per second forward, with _leanSpeed 7 and _lean 14, the target is 0.5 *
    // 14 = 7 degrees.
    const platform::Vector2 target =
        platform::Vector2(std::clamp(local.z / _leanSpeed, -1.0f, 1.0f), std::clamp(local.x / _leanSpeed, -1.0f, 1.0f)) *
        _lean;
    // Closes a share of the gap per frame: 8 * 0.02 = 0.16 of it in a frame of 0.02 s. The cap at
    // 1 keeps a frame longer than 1/8 s from overshooting the target.
    leanNow_ += (target - leanNow_) * std::min(1.0f, kLeanRate * dt);
    model->Transform().SetLocalRotation(platform::Euler(leanNow_.x, 0.0f, -leanNow_.y));
}

// Drawn back on real time, as the aim runs in slow motion; swung through on game time.
void PlayerLook::Swing(float dt, float realDt)
{
    platform::SceneObject* arms = _arms.Get();
    if (!arms)
        return;
    // Once the aim ends the target is 0, so the stick eases back instead of snapping.
    windUp_ += ((aiming_ ? pull_ : 0.0f) - windUp_) * std::min(1.0f, kWindUpRate * realDt);
    float through = 0.0f;
    if (sinceShot_ >= 0.0f) {
        sinceShot_ += dt;
        if (sinceShot_ >= kFollowThrough)
            sinceShot_ = -1.0f;
        else
            through = std::sin(std::numbers::pi_v<float> * sinceShot_ / kFollowThrough);
    }
    // Wind-up and swing add up, as one fades while the other rises. A full wind-up alone gives -35
    // and 45 degrees, the peak of the swing alone -25 and -40, which carries the arms across to
    // the other side.
    arms->Transform().SetLocalRotation(
        platform::Euler(-35.0f * windUp_ - 25.0f * through, 45.0f * windUp_ - 40.0f * through, 0.0f));
}
