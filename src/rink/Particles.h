#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"

// The scene's source of effects spawned over players (the stun stars).
class Particles : public platform::Component {
public:
    static Particles* Instance() { return instance_.Get(); }

    // A copy of the head stars at point that keeps its offset from target in
    // every physics step; the caller destroys it.
    platform::SceneObject& HeadStars(const platform::Vector3& point, platform::Transform& target);

    static void Describe(platform::TypeBuilder<Particles>& t);

protected:
    void OnCreate() override;

private:
    static inline platform::Ref<Particles> instance_;
    platform::Template _headStars;
};
