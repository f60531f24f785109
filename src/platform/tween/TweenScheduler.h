#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class SceneObject;
class Transform;

// Which clock advances a tween, a delayed call or a routine.
enum class TweenClock { Scaled, Unscaled, PhysicsStep };

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine };

// A killable handle to a tween, delayed call or routine. An empty handle is
// never active; killing it does nothing.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Tweens, delayed calls and routines. Each has an owner object and dies
// silently when its owner is destroyed (also by a scene unload); deactivating
// the owner stops its routines but not its tweens or delayed calls. A killed
// call never runs its action.
class TweenScheduler {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    TweenScheduler();

    TweenHandle DelayedCall(SceneObject& owner, float seconds, std::function<void()> action,
                            TweenClock clock = TweenClock::Scaled);

    // Transform tweens; the owner is the transform's object. The completion
    // action runs once, after the last change.
    TweenHandle Move(platform::Transform& target, const Vector3& to, float seconds,
                     TweenClock clock = TweenClock::Scaled, Ease ease = kDefaultEase,
                     std::function<void()> onComplete = {});
    TweenHandle Rotate(platform::Transform& target, const Quaternion& to, float seconds,
                       TweenClock clock = TweenClock::Scaled, Ease ease = kDefaultEase,
                       std::function<void()> onComplete = {});
    TweenHandle Scale(platform::Transform& target, const Vector3& to, float seconds,
                      TweenClock clock = TweenClock::Scaled, Ease ease = kDefaultEase,
                      std::function<void()> onComplete = {});

    // A routine stepped once per frame with the scaled frame length; it ends
    // when step returns false, when it is killed, or when its owner is
    // destroyed or deactivated.
    TweenHandle StartRoutine(SceneObject& owner, std::function<bool(float)> step);

    bool IsActive(TweenHandle handle) const;
    void Kill(TweenHandle handle);
    void KillAll(const platform::Transform& target);

    // Called by the engine's frame: physics-step tweens in each physics step,
    // the rest once per frame.
    void AdvancePhysicsStep(float step);
    void AdvanceFrame(float scaled, float unscaled);

private:
    enum class Kind { Call, Move, Rotate, Scale, Routine };
    struct Item {
        std::uint64_t id;
        Kind kind;
        TweenClock clock;
        Ref<SceneObject> owner;
        Ref<platform::Transform> target;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = kDefaultEase;
        Vector3 fromVector{0.0f};
        Vector3 toVector{0.0f};
        Quaternion fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Quaternion toRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool started = false;
        bool dead = false;
        std::function<void()> action;      // a delayed call's action, a tween's completion
        std::function<bool(float)> step;   // a routine
    };

    // A fresh item, from the spares when there are some.
    std::unique_ptr<Item> NewItem();
    TweenHandle Add(std::unique_ptr<Item> item);
    TweenHandle AddTween(Kind kind, platform::Transform& target, const Vector3& toVector,
                         const Quaternion& toRotation, float seconds, TweenClock clock, Ease ease,
                         std::function<void()> onComplete);
    void Advance(TweenClock clock, float seconds);
    // Returns true when the item is finished.
    bool Step(Item& item, float seconds);
    static void Apply(Item& item, float t);

    // Owned one by one so that actions may add items while others are stepped.
    std::vector<std::unique_ptr<Item>> items_;
    // Items ready for the next tweens, made with the scheduler and kept when
    // they finish: a goal's celebration starts a handful of tweens, and that
    // must not cost an allocation.
    static constexpr std::size_t kSpares = 32;
    std::vector<std::unique_ptr<Item>> spares_;
    std::uint64_t nextId_ = 1;
};

} // namespace platform
