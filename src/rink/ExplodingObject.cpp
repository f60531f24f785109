#include "rink/ExplodingObject.h"

#include "platform/engine/Engine.h"
#include "platform/fracture/MeshFracture.h"

void ExplodingObject::Describe(platform::TypeBuilder<ExplodingObject>& t)
{
    // The cast picks the overload without arguments, since the name alone fits two.
    t.Field("_fragments", &ExplodingObject::_fragments)
        .Field("_force", &ExplodingObject::_force)
        .Method("Explode", static_cast<void (ExplodingObject::*)()>(&ExplodingObject::Explode));
}

void ExplodingObject::Explode() { Explode(_fragments, _force); }

void ExplodingObject::Explode(int fragments, float force)
{
    platform::MeshFracture& fracture = Engine().Fracture();
    fracture.SetTargetFragments(fragments);
    fracture.SetForce(force);
    fracture.Fracture(Object());
}

HOCKEY_COMPONENT(ExplodingObject, ExplodingObject);
