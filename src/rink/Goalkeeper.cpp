/*
 * Sends the path mover along the goal's arc once the scene is ready, then works through two
 * handlers, one for puck hits and one for match changes. The match event is static and outlives
 * this object, so its handler must be removed on destruction.
 */
#include "rink/Goalkeeper.h"

#include "game/Game.h"
#include "game/Match.h"
#include "path/RadialWaypath.h"
#include "platform/core/SceneObject.h"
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

void Goalkeeper::OnDestroyed() { Game::OnMatchChange.Remove(this, &Goalkeeper::Game_OnMatchChange); }

void Goalkeeper::Goalkeeper_OnPuckCollision(Puck& puck)
{
    // Scaling the whole vector keeps the direction: (3, 0, 4) at speed 5 becomes (6, 0, 8) at
    // speed 10.
    platform::Rigidbody& body = *puck.Rigidbody();
    body.SetVelocity(body.Velocity() * 2.0f);
}

void Goalkeeper::Game_OnMatchChange(Match& match) { Object().SetActive(match.MatchType() != MatchType::Bullit); }

HOCKEY_COMPONENT(Goalkeeper, Goalkeeper);
