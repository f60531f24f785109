#pragma once
#include "path/PathMover.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// An ice resurfacing car that laps its path for ever: its path mover (set to
// stop at the end, the one end that reports) starts the path again at once.
class IceCar : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<IceCar>&) {}

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PathMover_OnPathFinish();

    platform::Ref<Quill::Path::PathMover> _pathMover;
};
