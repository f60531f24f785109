#pragma once
#include "path/Waypath.h"

namespace Quill::Path {

// An arc of a circle around the path object, centred on its forward
// direction. The goal carries one: a moved or turned goal takes its arc along.
class RadialWaypath : public Waypath {
public:
    platform::Vector3 GetPosition(float distance) override;
    // The outward radial direction (centre toward the arc), not the direction
    // of travel.
    platform::Vector3 GetDirection(float distance) override;
    // The arc as 20 chords, spokes from the centre to both ends, and small
    // spheres on the ends.
    Gizmos DrawGizmos() override;

    static void Describe(platform::TypeBuilder<RadialWaypath>& t);

protected:
    // The length is fixed here: later changes of radius or angle move the
    // arc's points but not its length.
    void OnCreate() override;

private:
    // Runs from one end of the arc to the other and back over twice the
    // length, so any distance lands on the arc.
    platform::Vector3 CalculateDirection(float distance) const;

    float _radius = 1.0f;
    float _angle = 180.0f;
    // A mover asks for the position and then the direction of one distance;
    // the second question is answered from here.
    float _casheDistance = 0.0f;
    platform::Vector3 _casheDirection{0.0f};
};

} // namespace Quill::Path
