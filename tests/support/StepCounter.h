#pragma once
#include "platform/core/Component.h"

// Counts the physics steps it takes part in.
class StepCounter : public platform::Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};
