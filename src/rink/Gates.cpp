#include "rink/Gates.h"

#include "game/MotionSetting.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/tween/TweenScheduler.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {
constexpr float kGoalEffectSeconds = 2.0f;
constexpr float kGizmoLift = 0.1f;
constexpr float kGizmoEndRadius = 0.1f;
} // namespace

void Gates::Describe(platform::TypeBuilder<Gates>& t)
{
    t.Field("_aimWidth", &Gates::_aimWidth)
        .Field("_sideWidth", &Gates::_sideWidth)
        .Field("_offsetAimCenter", &Gates::_offsetAimCenter)
        .Field("_waypath", &Gates::_waypath)
        .Field("_goalEffects", &Gates::_goalEffects)
        .Field("_goalFlash", &Gates::_goalFlash)
        .Field("_botGoalEffects", &Gates::_botGoalEffects);
}

// The gates created last are the ones Instance() returns.
void Gates::OnCreate() { instance_ = this; }

Quill::Path::RadialWaypath& Gates::Arc() const { return platform::SceneField::Required(*this, _waypath, "_waypath"); }

platform::Vector3 Gates::_halfAimWidth() const { return platform::kRight * _aimWidth * 0.5f; }

platform::Vector3 Gates::_halfSideWidth() const { return platform::kRight * _sideWidth * 0.5f; }

platform::Vector3 Gates::AtLocal(const platform::Vector3& local) const
{
    // Rotation only: the segments keep their lengths whatever the gates' scale.
    return Transform().Position() + Transform().Rotation() * local;
}

// With the default width of 4 and no offset, the two aim ends lie 2 units either side of the
// gates' position.
platform::Vector3 Gates::MinAimPosition() const { return AtLocal(_offsetAimCenter - _halfAimWidth()); }
platform::Vector3 Gates::MaxAimPosition() const { return AtLocal(_offsetAimCenter + _halfAimWidth()); }
platform::Vector3 Gates::MinSidePosition() const { return AtLocal(_offsetAimCenter - _halfSideWidth()); }
platform::Vector3 Gates::MaxSidePosition() const { return AtLocal(_offsetAimCenter + _halfSideWidth()); }

void Gates::OnPuckTrigger(Puck& puck)
{
    OnPuckEnter.Raise(puck);
    // Who scores is read before the puck hands the goal on and forgets it.
    const Player* scorer = puck.LastPlayer();
    const bool botScores = scorer && scorer->ControlIdentefier() != ::ControlIdentefier::User;
    puck.OnGatesTrigger();
    platform::SceneObject* effects = _goalEffects.Get();
    if (botScores && _botGoalEffects.Get())
        effects = _botGoalEffects.Get();
    if (!effects)
        return;
    if (platform::SceneObject* flash = _goalFlash.Get())
        flash->SetActive(!MotionSetting::Reduced());
    effects->SetActive(true);
    // Scaled time: the celebration stretches in slow motion. A later goal does
    // not extend it.
    // The call dies with these gates, so it may reach the effects through them.
    Engine().Tweens().DelayedCall(Object(), kGoalEffectSeconds, [this] {
        for (platform::SceneObject* e : {_goalEffects.Get(), _botGoalEffects.Get()})
            if (e)
                e->SetActive(false);
    });
}

std::vector<Quill::Path::Gizmos> Gates::DrawGizmos() const
{
    // Added after the gates' rotation is applied, so the lift does not tilt with them.
    const platform::Vector3 lift = platform::kUp * kGizmoLift;
    auto segment = [&](const platform::Color& color, const platform::Vector3& from, const platform::Vector3& to) {
        Quill::Path::Gizmos g;
        g.color = color;
        g.lines.push_back({from + lift, to + lift});
        g.spheres.push_back({from + lift, kGizmoEndRadius});
        g.spheres.push_back({to + lift, kGizmoEndRadius});
        return g;
    };
    return {segment({0, 0, 1, 1}, MinSidePosition(), MaxSidePosition()),
            segment({1, 0, 0, 1}, MinAimPosition(), MaxAimPosition())};
}

void Gates::OnDrawDebug(platform::DebugDraw& draw)
{
    for (const Quill::Path::Gizmos& gizmos : DrawGizmos())
        gizmos.DrawInto(draw);
}

HOCKEY_COMPONENT(Gates, Gates);
