#pragma once
#include <vector>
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
    // every physics step; the caller hands it back to PutAway. A copy put away
    // is switched off and shown again for the next stun, so stuns cost no
    // allocation once the scene has made as many copies as are shown at once.
    platform::SceneObject& HeadStars(const platform::Vector3& point, platform::Transform& target);
    void PutAway(platform::SceneObject& stars);

    static void Describe(platform::TypeBuilder<Particles>& t);

protected:
    void OnCreate() override;
    void OnReady() override;

private:
    static inline platform::Ref<Particles> instance_;
    platform::Template _headStars;
    std::vector<platform::Ref<platform::SceneObject>> putAway_;
};
