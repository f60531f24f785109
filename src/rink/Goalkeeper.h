#pragma once
#include "path/PathMover.h"
#include "platform/core/Ref.h"
#include "rink/Unit.h"

class Match;

// A defender that glides along the arc in front of the goal and knocks the
// puck back twice as fast as it came, up to the puck's speed limit. It never
// takes the puck, and it stands aside during a shoot-out. However fast its
// arc swings (a turning goal turns it in a blink), it glides at most at
// GlideSpeed(), so it never sweeps a skater off the ice; it catches up with
// the arc once the turn is over.
class Goalkeeper : public Unit {
public:
    static constexpr float kMostGlideSpeed = 2.5f;  // units per second of game time
    // The fastest it moves: its own speed along the arc, or kMostGlideSpeed if that is slower.
    float GlideSpeed() const;

    static void Describe(platform::TypeBuilder<Goalkeeper>& t) { t.Inherit<Unit>(); }

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnDestroyed() override;
    void OnEnabled() override;
    void OnPhysicsStep() override;

private:
    void Goalkeeper_OnPuckCollision(Puck& puck);
    // Stays subscribed while inactive, so a later match can bring it back.
    void Game_OnMatchChange(Match& match);

    platform::Ref<Quill::Path::PathMover> _pathMover;
    platform::Vector3 glidedTo_{0.0f};  // where the last step left the keeper
    bool placed_ = false;               // on its arc since it was last enabled
};
