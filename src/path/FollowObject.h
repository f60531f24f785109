#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

// Which step moves a follower. Not the path mover's three-valued mode.
enum class UpdateMode { Update = 0, FixedUpdate = 1 };

// Keeps its object at a fixed offset from a target (the stun stars above a
// stunned player). Only the position follows; the rotation is left alone.
class FollowObject : public platform::Component {
public:
    // Starts following at the offset the two objects have now.
    void Init(platform::Transform& target, ::UpdateMode updateMode);

    static void Describe(platform::TypeBuilder<FollowObject>& t);

protected:
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void Follow();

    ::UpdateMode _updateMode = ::UpdateMode::Update;
    platform::Ref<platform::Transform> _target;
    platform::Vector3 _offset{0.0f};
};
