#include "rink/Deafening.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "rink/Particles.h"

Deafening::Deafening(platform::Transform& transform) : _transform(transform) {}

Deafening::~Deafening()
{
    // The timer must not outlive the state it ends.
    if (_deafenTween && _transform)
        Tweens().Kill(_deafenTween);
}

platform::TweenScheduler& Deafening::Tweens() const { return _transform->Object().Scene().Engine().Tweens(); }

void Deafening::Deafen(float time)
{
    deafened_ = true;
    if (_deafenTween) {
        Tweens().Kill(_deafenTween);
    } else {
        if (Particles* particles = Particles::Instance())
            _stars = particles->HeadStars(_transform->Position() + platform::kUp * 2.5f, *_transform);
        OnDeafenStateChange.Raise(true);
    }
    _deafenTween = Tweens().DelayedCall(_transform->Object(), time, [this] { Undeafen(); },
                                        platform::TweenClock::Unscaled);
}

void Deafening::Undeafen()
{
    // Emptied before the event below, so a listener that stuns again from inside it begins a fresh
    // stun with its own stars.
    _deafenTween = {};
    deafened_ = false;
    if (platform::SceneObject* stars = _stars.Get()) {
        if (Particles* particles = Particles::Instance())
            particles->PutAway(*stars);
        else
            stars->Scene().Engine().Destroy(*stars);
    }
    _stars.Reset();
    OnDeafenStateChange.Raise(false);
}
