#pragma once
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "rink/CrowdPicture.h"

namespace platform {
class MeshRenderer;
}

// The fans in the stands, kept moving by stepping the stands' picture
// through its pose's steps: bobbing all the time, on their feet with their
// arms up and a wave running along for a while after the player's goal,
// slumped after the bot's, half up with their hands at their heads after a
// near miss. One picture for every stand, so the crowd costs
// no more to draw than the stands did.
class Crowd : public platform::Component {
public:
    static constexpr float kStepsPerSecond = 7.0f;
    static constexpr float kCheerSeconds = 3.5f;
    static constexpr float kSagSeconds = 2.5f;
    static constexpr float kOohSeconds = 1.5f;

    CrowdPicture::Pose Pose() const { return reactionLeft_ > 0.0f ? reaction_ : CrowdPicture::Pose::Idle; }

    static void Describe(platform::TypeBuilder<Crowd>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Match_OnAnyGoal(bool byUser);
    void Match_OnNearMiss();

    std::vector<platform::Ref<platform::MeshRenderer>> _stands;

    float steps_ = 0.0f;
    float reactionLeft_ = 0.0f;
    CrowdPicture::Pose reaction_ = CrowdPicture::Pose::Idle;
    std::string shown_;
};
