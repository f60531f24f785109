#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// One side's row of shoot-out marks. The object's children are the slots in
// order; each slot's first child is its mark, an image hidden until the slot
// is used.
class PointProgressBar : public platform::Component {
public:
    // Shows the mark of slot point (counting from 1), green for a goal and
    // orange for a miss; a point outside the slots marks nothing.
    void SetPoint(int point, bool active);

    static void Describe(platform::TypeBuilder<PointProgressBar>&) {}
};
