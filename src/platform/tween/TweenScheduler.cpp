#include "platform/tween/TweenScheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

// Maps progress to eased progress. Each curve gives 0 at 0 and 1 at 1, so a tween ends on its
// target. The in-out curves change halves at 0.5: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
float Eased(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
    }
    return t;
}

// Frame times summed in single precision fall a hair short of round durations
// (60 frames of 1/120 s give 0.49999997); count that as arrived.
constexpr float kArrived = 1e-5f;

} // namespace

TweenScheduler::TweenScheduler()
{
    // Room for 64 items before the list itself has to allocate.
    items_.reserve(2 * kSpares);
    spares_.reserve(kSpares);
    while (spares_.size() < kSpares)
        spares_.push_back(std::make_unique<Item>());
}

std::unique_ptr<TweenScheduler::Item> TweenScheduler::NewItem()
{
    if (spares_.empty())
        return std::make_unique<Item>();
    std::unique_ptr<Item> item = std::move(spares_.back());
    spares_.pop_back();
    return item;
}

TweenHandle TweenScheduler::Add(std::unique_ptr<Item> item)
{
    // Ids count up from 1 and stay with one use of an item, so an old handle does not match a
    // recycled item, and the empty handle's 0 matches nothing in the list.
    item->id = nextId_++;
    const TweenHandle handle{item->id};
    items_.push_back(std::move(item));
    return handle;
}

TweenHandle TweenScheduler::DelayedCall(SceneObject& owner, float seconds, std::function<void()> action,
                                        TweenClock clock)
{
    auto item = NewItem();
    item->kind = Kind::Call;
    item->clock = clock;
    item->owner = owner;
    item->duration = seconds;
    item->action = std::move(action);
    return Add(std::move(item));
}

// Only the end value that fits the kind is used later; the callers fill the other with a neutral
// one. The start value is left for the first Step to read.
TweenHandle TweenScheduler::AddTween(Kind kind, platform::Transform& target, const Vector3& toVector,
                                     const Quaternion& toRotation, float seconds, TweenClock clock, Ease ease,
                                     std::function<void()> onComplete)
{
    auto item = NewItem();
    item->kind = kind;
    item->clock = clock;
    item->owner = target.Object();
    item->target = target;
    item->duration = seconds;
    item->ease = ease;
    item->toVector = toVector;
    item->toRotation = toRotation;
    item->action = std::move(onComplete);
    return Add(std::move(item));
}

TweenHandle TweenScheduler::Move(platform::Transform& target, const Vector3& to, float seconds, TweenClock clock,
                                 Ease ease, std::function<void()> onComplete)
{
    return AddTween(Kind::Move, target, to, Identity(), seconds, clock, ease, std::move(onComplete));
}

TweenHandle TweenScheduler::Rotate(platform::Transform& target, const Quaternion& to, float seconds,
                                   TweenClock clock, Ease ease, std::function<void()> onComplete)
{
    return AddTween(Kind::Rotate, target, Vector3(0.0f), to, seconds, clock, ease, std::move(onComplete));
}

TweenHandle TweenScheduler::Scale(platform::Transform& target, const Vector3& to, float seconds, TweenClock clock,
                                  Ease ease, std::function<void()> onComplete)
{
    return AddTween(Kind::Scale, target, to, Identity(), seconds, clock, ease, std::move(onComplete));
}

TweenHandle TweenScheduler::StartRoutine(SceneObject& owner, std::function<bool(float)> step)
{
    auto item = NewItem();
    item->kind = Kind::Routine;
    item->clock = TweenClock::Scaled;
    item->owner = owner;
    item->step = std::move(step);
    return Add(std::move(item));
}

// A finished or killed item can still be in the list, so the flag is checked, and so is an owner
// destroyed since the last advance. A routine whose owner is inactive reads as over even before a
// step has ended it.
bool TweenScheduler::IsActive(TweenHandle handle) const
{
    for (const auto& item : items_)
        if (item->id == handle.id)
            return !item->dead && item->owner && (item->kind != Kind::Routine || item->owner->ActiveInHierarchy());
    return false;
}

// Only marks the item, so an action may kill others while Advance walks the list. The next sweep
// removes it, whichever clock is advancing.
void TweenScheduler::Kill(TweenHandle handle)
{
    for (const auto& item : items_)
        if (item->id == handle.id)
            item->dead = true;
}

// Delayed calls and routines have no target, so they go on even when the target's object owns
// them.
void TweenScheduler::KillAll(const platform::Transform& target)
{
    for (const auto& item : items_)
        if (item->target.Get() == &target)
            item->dead = true;
}

void TweenScheduler::AdvancePhysicsStep(float step) { Advance(TweenClock::PhysicsStep, step); }

void TweenScheduler::AdvanceFrame(float scaled, float unscaled)
{
    // The order shows: an unscaled item added by an action in this first pass is already stepped
    // by the second, in the same frame.
    Advance(TweenClock::Scaled, scaled);
    Advance(TweenClock::Unscaled, unscaled);
}

void TweenScheduler::Advance(TweenClock clock, float seconds)
{
    // Items added while advancing (they go to the end) wait for the next advance.
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the Item and not to its slot: an action that adds items may make items_
        // reallocate, but the Item keeps its own heap address.
        Item& item = *items_[i];
        if (item.clock != clock || item.dead)
            continue;
        if (!item.owner || Step(item, seconds))
            item.dead = true;
    }
    // Closes the gaps in place and keeps the order. With A dead and B and C alive, B moves to slot
    // 0, C to slot 1, and the list shrinks to 2. Dead items beyond the spare limit are freed when
    // their slot is overwritten or cut off.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]->dead) {
            if (kept != i)
                items_[kept] = std::move(items_[i]);
            ++kept;
        } else if (spares_.size() < kSpares) {
            *items_[i] = Item{};  // lets go of the action and the references
            spares_.push_back(std::move(items_[i]));
        }
    }
    items_.resize(kept);
}

bool TweenScheduler::Step(Item& item, float seconds)
{
    switch (item.kind) {
    case Kind::Call:
        item.elapsed += seconds;
        if (item.elapsed + kArrived < item.duration)
            return false;
        item.dead = true;  // over before its action runs, as a caller asking IsActive would expect
        item.action();
        return true;
    case Kind::Routine:
        // A deactivated object ends the routines it runs.
        return !item.owner->ActiveInHierarchy() || !item.step(seconds);
    default:
        break;
    }
    if (!item.target)
        return true;
    if (!item.started) {
        item.started = true;
        platform::Transform& t = *item.target;
        item.fromVector = item.kind == Kind::Move ? t.Position() : t.LocalScale();
        if (item.kind == Kind::Rotate)
            item.fromRotation = t.Rotation();
    }
    item.elapsed += seconds;
    const float t = item.elapsed + kArrived >= item.duration ? 1.0f : item.elapsed / item.duration;
    Apply(item, Eased(item.ease, t));
    if (t < 1.0f)
        return false;
    item.dead = true;
    if (item.action)
        item.action();
    return true;
}

void TweenScheduler::Apply(Item& item, float t)
{
    platform::Transform& target = *item.target;
    switch (item.kind) {
    case Kind::Move: target.SetPosition(glm::mix(item.fromVector, item.toVector, t)); break;
    case Kind::Scale: target.SetLocalScale(glm::mix(item.fromVector, item.toVector, t)); break;
    case Kind::Rotate: target.SetRotation(glm::slerp(item.fromRotation, item.toRotation, t)); break;
    default: break;
    }
}

} // namespace platform
