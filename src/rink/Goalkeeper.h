#pragma once
#include "path/PathMover.h"
#include "platform/core/Ref.h"
#include "rink/Unit.h"

class Match;

// A defender that glides along the arc in front of the goal and knocks the
// puck back twice as fast as it came (the puck's speed cap trims it). It never
// takes the puck, and it stands aside during a shoot-out.
class Goalkeeper : public Unit {
public:
    static void Describe(platform::TypeBuilder<Goalkeeper>& t) { t.Inherit<Unit>(); }

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnDestroyed() override;

private:
    void Goalkeeper_OnPuckCollision(Puck& puck);
    // Stays subscribed while inactive, so a later match can bring it back.
    void Game_OnMatchChange(Match& match);

    platform::Ref<Quill::Path::PathMover> _pathMover;
};
