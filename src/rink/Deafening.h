#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenScheduler.h"

// A player's stun state: on while its timer of unscaled time runs, with the
// head stars shown over the player meanwhile.
class Deafening {
public:
    explicit Deafening(platform::Transform& transform);
    ~Deafening();
    Deafening(const Deafening&) = delete;
    Deafening& operator=(const Deafening&) = delete;

    bool Deafened() const { return deafened_; }

    // A stun during a stun restarts the timer at the full new time, without
    // new stars and without a second event.
    void Deafen(float time);

    // true when a stun begins, false when it ends.
    platform::Event<bool> OnDeafenStateChange;

private:
    void Undeafen();
    platform::TweenScheduler& Tweens() const;

    platform::Ref<platform::Transform> _transform;
    platform::TweenHandle _deafenTween;
    platform::Ref<platform::SceneObject> _stars;
    bool deafened_ = false;
};
