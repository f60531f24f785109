#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

class PuckActionCamera;

// Glides from the menu view to the play view at the first touch, and flies
// to the goal in strong slow motion while a shot of the user's heads in.
// Its moves run on real time.
class MainCamera : public platform::Component {
public:
    // Where the shot camera looks at a point from: along its line of sight, a set distance before it.
    static platform::Vector3 LookPosition(const platform::Transform& camera, const platform::Vector3& target);

    static void Describe(platform::TypeBuilder<MainCamera>& t) { t.Field("_playPosition", &MainCamera::_playPosition); }

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnDestroyed() override;

private:
    void Game_OnGameStart();
    void PuckAction_OnLookingStart();
    void PuckAction_OnLookingStop();

    platform::Vector3 _playPosition{0.0f};
    platform::Ref<PuckActionCamera> _puckAction;
};
