#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

class OwnerUnit;

// A ring on the ice under the unit on its object while it carries the puck,
// gently pulsing, so who has the puck shows at a glance. Only a look: it
// reads the unit's puck and changes nothing.
class PossessionMarker : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<PossessionMarker>& t) { t.Field("_marker", &PossessionMarker::_marker); }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    platform::Ref<platform::SceneObject> _marker;
    platform::Ref<OwnerUnit> unit_;
    platform::Vector3 size_{1.0f};  // the marker's own scale, pulsed around
    float time_ = 0.0f;
};
