#include "rink/Goalkeeper.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include "game/Game.h"
#include "game/Match.h"
#include "path/RadialWaypath.h"
#include "platform/engine/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "rink/Gates.h"
#include "rink/Puck.h"

void Goalkeeper::OnCreate()
{
    Unit::OnCreate();
    _pathMover = GetComponent<Quill::Path::PathMover>();
    OnPuckCollision.Add(this, &Goalkeeper::Goalkeeper_OnPuckCollision);
    Game::OnMatchChange.Add(this, &Goalkeeper::Game_OnMatchChange);
}

void Goalkeeper::OnReady()
{
    Quill::Path::PathMover* mover = _pathMover.Get();
    // Gates fill Instance() in their own OnCreate, so it is read here and not in this unit's
    // OnCreate.
    Gates* gates = Gates::Instance();
    if (!mover || !gates || !gates->Waypath())
        return;
    Quill::Path::RadialWaypath& arc = *gates->Waypath();
    mover->SetPath(&arc);
    mover->SetIsMoving(true);
    // From the middle of the arc, on as the scene set the mover up.
    mover->SetDistance(arc.TotalDistance() * 0.5f);
}

// The first step puts it on its arc, wherever the scene or a shoot-out left it.
void Goalkeeper::OnEnabled() { placed_ = false; }

float Goalkeeper::GlideSpeed() const
{
    const Quill::Path::PathMover* mover = _pathMover.Get();
    return std::max(kMostGlideSpeed, mover ? mover->MoveSpeed() : 0.0f);
}

// The path mover, before this on the object, has just put the keeper on its
// arc for this step; a move longer than a glide is cut short.
void Goalkeeper::OnPhysicsStep()
{
    platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
    if (!body)
        return;
    const platform::Vector3 onArc = Transform().Position();
    const float most = GlideSpeed() * Engine().Clock().PhysicsStep();
    const platform::Vector3 move = onArc - glidedTo_;
    if (placed_ && glm::length(move) > most)
        body->SetPosition(glidedTo_ + platform::Normalized(move) * most);
    glidedTo_ = Transform().Position();
    placed_ = true;
}

void Goalkeeper::OnDestroyed() { Game::OnMatchChange.Remove(this, &Goalkeeper::Game_OnMatchChange); }

void Goalkeeper::Goalkeeper_OnPuckCollision(Puck& puck)
{
    // Twice as fast, but never past a full shot: the puck's own cap would
    // only trim it at the next step, after a step flown too fast.
    platform::Rigidbody& body = *puck.Rigidbody();
    const platform::Vector3 doubled = body.Velocity() * 2.0f;
    body.SetVelocity(glm::length(doubled) > puck.MaxSpeed() ? platform::Normalized(doubled) * puck.MaxSpeed() : doubled);
}

void Goalkeeper::Game_OnMatchChange(Match& match) { Object().SetActive(match.MatchType() != MatchType::Bullit); }

HOCKEY_COMPONENT(Goalkeeper, Goalkeeper);
