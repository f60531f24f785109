#include "rink/PossessionMarker.h"

#include <cmath>
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "rink/OwnerUnit.h"

HOCKEY_COMPONENT(PossessionMarker, PossessionMarker);

namespace {
constexpr float kPulse = 5.0f, kPulseDepth = 0.08f;
}

void PossessionMarker::OnCreate()
{
    unit_ = Object().GetComponent<OwnerUnit>();
    if (platform::SceneObject* marker = _marker.Get()) {
        size_ = marker->Transform().LocalScale();
        marker->SetActive(false);
    }
}

void PossessionMarker::OnFrame()
{
    platform::SceneObject* marker = _marker.Get();
    const OwnerUnit* unit = unit_.Get();
    if (!marker || !unit)
        return;
    const bool carrying = unit->OwningPuck() != nullptr;
    if (carrying != marker->ActiveSelf()) {
        marker->SetActive(carrying);
        time_ = 0.0f;
    }
    if (!carrying)
        return;
    time_ += Engine().Clock().UnscaledFrameTime();
    // Swings between 0.92 and 1.08 of the own size, once in about 1.26 seconds (2 pi / 5).
    const float pulse = 1.0f + kPulseDepth * std::sin(time_ * kPulse);
    marker->Transform().SetLocalScale({size_.x * pulse, size_.y, size_.z * pulse});
}
