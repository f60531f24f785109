#include "ui/PointProgressBar.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

HOCKEY_COMPONENT(PointProgressBar, PointProgressBar);

namespace {
const platform::Color kGoal{0.0f, 1.0f, 0.0f, 1.0f};
const platform::Color kMiss{1.0f, 0.5f, 0.0f, 1.0f};
}

void PointProgressBar::Describe(platform::TypeBuilder<PointProgressBar>& type)
{
    type.Field("_goalSprite", &PointProgressBar::_goalSprite).Field("_missSprite", &PointProgressBar::_missSprite);
}

void PointProgressBar::SetPoint(int point, bool active)
{
    const auto& slots = Transform().Children();
    // Points count from 1 and the children from 0: with five slots, point 5 uses index 4, while 0
    // and 6 are ignored.
    if (point < 1 || point > int(slots.size()))
        return;
    platform::SceneObject& slot = slots[std::size_t(point - 1)]->Object();
    // Taking the first child below needs a list that is not empty.
    if (slot.Transform().Children().empty()) {
        Engine().Log().Error("PointProgressBar on '" + Object().Path() + "': slot '" + slot.Name() + "' has no mark");
        return;
    }
    platform::SceneObject& mark = slot.Transform().Children().front()->Object();
    mark.SetActive(true);
    if (platform::Image* image = mark.GetComponent<platform::Image>()) {
        image->SetColor(active ? kGoal : kMiss);
        image->SetSprite(active ? _goalSprite : _missSprite);
    } else
        Engine().Log().Error("PointProgressBar on '" + Object().Path() + "': mark '" + mark.Path() + "' has no Image");
}
