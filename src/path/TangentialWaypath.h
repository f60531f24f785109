#pragma once
#include <vector>
#include "path/Waypath.h"
#include "path/Waypoint.h"
#include "platform/core/Ref.h"

namespace Quill::Path {

// A polyline through the Waypoint markers on the path object and its active
// descendants, with every corner rounded into an arc of short straight pieces.
// The markers are read at each build; moving one later changes nothing until
// the next build.
class TangentialWaypath : public Waypath {
public:
    platform::Vector3 GetPosition(float distance) override;
    platform::Vector3 GetDirection(float distance) override;
    // One walk for both answers. Past the end it answers the last point, not
    // an extrapolation; before the start it extends the first piece backward.
    platform::Vector3 GetPosition(float distance, platform::Vector3& forward) const;

    // Rebuilds the polyline from the markers where they stand now (also the
    // editor's "Update Points" command).
    void Initialize();
    // Lines between consecutive way points; builds first if never built.
    Gizmos DrawGizmos() override;

    // Directions come out reversed, positions do not.
    bool ReverseGear() const { return _inverseForward; }
    const std::vector<platform::Vector3>& WayPoints() const { return _wayPoints; }
    const std::vector<float>& WayDistances() const { return _wayDistances; }
    bool Initialized() const { return _initialized; }

    static void Describe(platform::TypeBuilder<TangentialWaypath>& t);

protected:
    void OnCreate() override;

private:
    // Appends pos unless it repeats the last point, keeping the lengths and
    // the total in step.
    void AddWayPoint(const platform::Vector3& pos);

    float _steeringRadius = 2.0f;
    float _steeringSectorsMaxLenght = 0.25f;
    bool _inverseForward = false;
    std::vector<platform::Ref<Waypoint>> _points;
    bool _initialized = false;
    std::vector<platform::Vector3> _wayPoints;
    std::vector<float> _wayDistances;
};

} // namespace Quill::Path
