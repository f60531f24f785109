#include "rink/Particles.h"

#include "path/FollowObject.h"
#include "platform/engine/Engine.h"

void Particles::Describe(platform::TypeBuilder<Particles>& t) { t.Field("_headStars", &Particles::_headStars); }

namespace {
// The stars lie flat over the head.
const platform::Quaternion kStarsRotation = platform::Euler(-90.0f, 0.0f, 0.0f);
} // namespace

void Particles::OnCreate()
{
    instance_ = this;
    putAway_.reserve(4);
}

// One copy made with the scene, so the match's first stun finds it ready.
void Particles::OnReady()
{
    if (!_headStars)
        return;
    platform::SceneObject& stars = Engine().Instantiate(_headStars, platform::Vector3(0.0f), kStarsRotation);
    stars.AddComponent<FollowObject>();
    PutAway(stars);
}

platform::SceneObject& Particles::HeadStars(const platform::Vector3& point, platform::Transform& target)
{
    while (!putAway_.empty()) {
        platform::SceneObject* stars = putAway_.back().Get();
        putAway_.pop_back();
        // An entry that no longer resolves, or has lost its FollowObject, is already popped, so it
        // is dropped for good and the next one is tried.
        FollowObject* follow = stars ? stars->GetComponent<FollowObject>() : nullptr;
        if (!follow)
            continue;
        // The copy still stands where its last use left it, so it is placed and given its target
        // before it is shown.
        stars->Transform().SetPosition(point);
        stars->Transform().SetRotation(kStarsRotation);
        follow->Init(target, ::UpdateMode::FixedUpdate);
        stars->SetActive(true);
        return *stars;
    }
    platform::SceneObject& stars = Engine().Instantiate(_headStars, point, kStarsRotation);
    stars.AddComponent<FollowObject>().Init(target, ::UpdateMode::FixedUpdate);
    return stars;
}

void Particles::PutAway(platform::SceneObject& stars)
{
    stars.SetActive(false);
    putAway_.push_back(stars);
}

HOCKEY_COMPONENT(Particles, Particles);
