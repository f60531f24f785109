#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// The score digit that just changed jumps up big and settles back, on real
// time, so a goal shows on the board as well as on the ice.
class ScorePunch : public platform::Component {
public:
    void Match_OnAnyGoal(bool byUser);

    static void Describe(platform::TypeBuilder<ScorePunch>& t)
    {
        t.Field("_userScore", &ScorePunch::_userScore)
            .Field("_botScore", &ScorePunch::_botScore)
            .Field("_size", &ScorePunch::_size)
            .Field("_duration", &ScorePunch::_duration);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Ref<platform::SceneObject> _userScore;
    platform::Ref<platform::SceneObject> _botScore;
    float _size = 1.8f;       // the digit's scale at the punch
    float _duration = 0.45f;  // seconds of real time back to its size
};
