#include "ui/ScorePunch.h"

#include "game/Match.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenScheduler.h"

HOCKEY_COMPONENT(ScorePunch, ScorePunch);

void ScorePunch::OnEnabled() { Match::OnAnyGoal.Add(this, &ScorePunch::Match_OnAnyGoal); }

void ScorePunch::OnDisabled() { Match::OnAnyGoal.Remove(this, &ScorePunch::Match_OnAnyGoal); }

void ScorePunch::Match_OnAnyGoal(bool byUser)
{
    platform::SceneObject* digit = byUser ? _userScore.Get() : _botScore.Get();
    if (!digit)
        return;
    platform::Transform& t = digit->Transform();
    platform::TweenScheduler& tweens = Engine().Tweens();
    // Ends an earlier punch still settling, so that two tweens do not pull at the same scale.
    tweens.KillAll(t);
    t.SetLocalScale(platform::Vector3(_size, _size, 1.0f));
    tweens.Scale(t, platform::Vector3(1.0f), _duration, platform::TweenClock::Unscaled, platform::Ease::OutCubic);
}
