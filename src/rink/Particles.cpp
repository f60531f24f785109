#include "rink/Particles.h"

#include "path/FollowObject.h"
#include "platform/core/Engine.h"

void Particles::Describe(platform::TypeBuilder<Particles>& t) { t.Field("_headStars", &Particles::_headStars); }

void Particles::OnCreate() { instance_ = this; }

platform::SceneObject& Particles::HeadStars(const platform::Vector3& point, platform::Transform& target)
{
    platform::SceneObject& stars = Engine().Instantiate(_headStars, point, platform::Euler(-90.0f, 0.0f, 0.0f));
    stars.AddComponent<FollowObject>().Init(target, ::UpdateMode::FixedUpdate);
    return stars;
}

HOCKEY_COMPONENT(Particles, Particles);
