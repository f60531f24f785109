#pragma once
#include "path/PathMover.h"

namespace Quill::Path {

// A mover that runs to a requested distance and stops exactly there, instead
// of handling the path's ends.
class PathMoverToDistance : public PathMover {
public:
    // Sets the target and starts moving toward it.
    void MoveToDistance(float distance);
    // Never passes the target; arriving stops the mover, then OnDestination.
    void Move(float deltaTime) override;

    platform::Event<> OnDestination;

    static void Describe(platform::TypeBuilder<PathMoverToDistance>& t) { t.Inherit<PathMover>(); }

private:
    float _targetDistance = 0.0f;
    int _direction = 0;  // +1 or -1 once a target was given
};

} // namespace Quill::Path
