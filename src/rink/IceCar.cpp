/*
 * Waits for the mover to report the end of its path, then rewinds it to distance 0 and sets it
 * moving again; the handler is removed on destruction.
 */
#include "rink/IceCar.h"

#include "platform/core/SceneObject.h"

void IceCar::OnCreate()
{
    _pathMover = GetComponent<Quill::Path::PathMover>();
    if (Quill::Path::PathMover* mover = _pathMover.Get())
        mover->OnPathFinish.Add(this, &IceCar::PathMover_OnPathFinish);
}

void IceCar::OnDestroyed()
{
    if (Quill::Path::PathMover* mover = _pathMover.Get())
        mover->OnPathFinish.Remove(this, &IceCar::PathMover_OnPathFinish);
}

void IceCar::PathMover_OnPathFinish()
{
    Quill::Path::PathMover& mover = *_pathMover;
    mover.SetDistance(0.0f);
    mover.SetIsMoving(true);
}

HOCKEY_COMPONENT(IceCar, IceCar);
