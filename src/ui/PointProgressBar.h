#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// One side's row of shoot-out marks. The object's children are the slots in
// order; each slot's first child is its mark, an image hidden until the slot
// is used. A goal and a miss differ in shape as well as in colour, for
// players who tell green from orange poorly.
class PointProgressBar : public platform::Component {
public:
    // Shows the mark of slot point (counting from 1): green with the goal
    // sprite for a goal, orange with the miss sprite for a miss; a point
    // outside the slots marks nothing.
    void SetPoint(int point, bool active);

    static void Describe(platform::TypeBuilder<PointProgressBar>& type);

private:
    std::string _goalSprite = "Disc";
    std::string _missSprite = "Cross";
};
