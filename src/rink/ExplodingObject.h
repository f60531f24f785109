#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// A prop that shatters on request into flying pieces (the engine's fracture
// effect); scenes can bind Explode to events.
class ExplodingObject : public platform::Component {
public:
    void Explode();
    // Leaves these settings on the shared effect for later requests.
    void Explode(int fragments, float force);

    static void Describe(platform::TypeBuilder<ExplodingObject>& t);

protected:
    int _fragments = 10;
    float _force = 30.0f;
};
