#include "platform/ui/Animator.h"

#include "platform/core/Clock.h"
#include "platform/core/EngineServices.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Frame times summed in single precision fall a hair short of round times;
// count that as arrived.
constexpr double kArrived = 1e-5;
// Shorter clips do not loop: they would spin without showing anything.
constexpr float kShortestLoop = 1e-3f;

const std::string kNoState;

} // namespace

void Animator::OnCreate()
{
    for (const AnimatorState& state : _states) {
        if (!state.next.empty() && !Find(state.next))
            Services().Log().Error("Animator on '" + Object().Path() + "': state '" + state.name +
                                 "' goes on to unknown state '" + state.next + "'");
        if (!state.fade.Empty() && !GetComponent<CanvasGroup>())
            Services().Log().Error("Animator on '" + Object().Path() + "': state '" + state.name +
                                 "' fades, but the object has no CanvasGroup");
        if (!state.slide.Empty() && !GetComponent<RectTransform>())
            Services().Log().Error("Animator on '" + Object().Path() + "': state '" + state.name +
                                 "' slides, but the object has no RectTransform");
    }
}

void Animator::OnEnabled()
{
    if (!_defaultState.empty())
        Play(_defaultState);
    else if (!_states.empty())
        Play(_states.front().name);
}

void Animator::OnFrame()
{
    const Clock& clock = Services().Clock();
    Advance(_unscaledTime ? clock.UnscaledFrameTime() : clock.FrameTime());
}

const AnimatorState* Animator::Find(const std::string& state) const
{
    for (const AnimatorState& s : _states)
        if (s.name == state)
            return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& state) const { return Find(state) != nullptr; }

const std::string& Animator::CurrentState() const { return current_ ? current_->name : kNoState; }

// Finished rounds plus the share of the present one: two rounds and 0.5 s into a 2 s clip give
// 2.25. Without looping, time_ runs on past the end, so 3 s into that clip gives 1.5.
float Animator::NormalizedTime() const
{
    if (!current_)
        return 0.0f;
    if (current_->length <= 0.0f)
        return started_ ? 1.0f : 0.0f;
    return static_cast<float>(rounds_ + time_ / current_->length);
}

void Animator::Play(const std::string& state)
{
    const AnimatorState* found = Find(state);
    if (!found) {
        std::string names;
        for (const AnimatorState& s : _states)
            names += (names.empty() ? "" : ", ") + s.name;
        Services().Log().Error("Animator on '" + Object().Path() + "': no state '" + state + "' (states: " +
                             (names.empty() ? "none" : names) + ")");
        return;
    }
    current_ = found;
    time_ = 0.0;
    rounds_ = 0;
    started_ = false;
    ++plays_;
    ApplyPose(*found, 0.0f);
}

void Animator::ApplyPose(const AnimatorState& state, float time)
{
    if (!state.fade.Empty())
        if (CanvasGroup* group = GetComponent<CanvasGroup>())
            group->SetAlpha(state.fade.Sample(time));
    if (!state.scale.Empty()) {
        const Vector2 scale = state.scale.Sample(time);
        Transform().SetLocalScale({scale.x, scale.y, Transform().LocalScale().z});
    }
    if (!state.slide.Empty())
        if (RectTransform* rect = GetComponent<RectTransform>())
            rect->SetAnchoredPosition(state.slide.Sample(time));
}

// Fires the events after from and up to to, both shifted by kArrived, so one on the border of two
// frames fires once: at 0.1 it belongs to the frame ending there, not to the next. atStart lets in
// events at time 0. The events must be sorted by time, as the loop stops at the first later one.
// False means an event started a state or switched the animator off, and the caller must stop.
bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool atStart, std::uint64_t play)
{
    for (const AnimationEvent& event : state.events) {
        const double at = event.time;
        if (at > to + kArrived)
            break;
        if (at <= from + kArrived && !(atStart && at <= kArrived))
            continue;
        event.call.Invoke();
        if (plays_ != play || !ActiveAndEnabled())
            return false;
    }
    return true;
}

void Animator::Advance(float seconds)
{
    if (!current_ || seconds < 0.0f)
        return;
    if (const SceneObject* wait = _waitWhileShown.Get(); !started_ && wait && wait->ActiveInHierarchy())
        return;
    const AnimatorState& state = *current_;
    const std::uint64_t play = plays_;
    const bool loops = state.loop && state.length >= kShortestLoop;

    double from = time_;
    double to = time_ + seconds;
    bool atStart = !started_;
    started_ = true;
    if (!loops) {
        const bool ends = from < state.length - kArrived && to >= state.length - kArrived;
        time_ = to;
        ApplyPose(state, static_cast<float>(std::min<double>(to, state.length)));
        if (!FireEvents(state, from, to, atStart, play))
            return;
        if ((ends || (atStart && state.length <= kArrived)) && !state.next.empty())
            Play(state.next);
        return;
    }
    // Round by round, so that each round fires its events.
    while (to >= state.length - kArrived) {
        if (!FireEvents(state, from, state.length, atStart, play))
            return;
        to -= state.length;
        from = 0.0;
        atStart = true;
        ++rounds_;
    }
    time_ = std::max(to, 0.0);
    ApplyPose(state, static_cast<float>(time_));
    FireEvents(state, from, time_, atStart, play);
}

void Animator::Describe(TypeBuilder<Animator>& t)
{
    t.Field("_states", &Animator::_states)
        .Field("_defaultState", &Animator::_defaultState)
        .Field("_unscaledTime", &Animator::_unscaledTime)
        .Field("_waitWhileShown", &Animator::_waitWhileShown);
}

HOCKEY_COMPONENT(platform::Animator, Animator);

} // namespace platform
