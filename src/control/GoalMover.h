#pragma once

class Player;
namespace Quill::Path {
class PathMoverToDistance;
}

// The keeper's mover of a shoot-out, on the arc in front of the gates: it
// drives the body on physics steps at 2 units per second and starts idle at
// the middle, where the player was placed.
Quill::Path::PathMoverToDistance& AddGoalMover(const Player& player);
