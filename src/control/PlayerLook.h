#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

class Player;
class Puck;

// How a player looks on the ice, never how it plays: the jersey in its
// side's colour (every part tagged "Jersey" below the model) with its trim
// (the parts tagged "Trim": helmet and stripe), a lean into
// the direction it skates, and the stick drawn back while the user pulls to
// shoot, then swung through after every shot of its own. The model turns
// about its skates and the arms with the stick about the shoulders; neither
// carries a collider or the puck.
class PlayerLook : public platform::Component {
public:
    void UserPlayerControl_OnDrawingBegin();
    void UserPlayerControl_OnDrawingEnd();
    void Joystick_OnMove(platform::Vector2 pull);
    void Puck_OnPushed();

    static void Describe(platform::TypeBuilder<PlayerLook>& t);

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    bool IsUser() const;
    void Lean(float dt);
    void Swing(float dt, float realDt);

    platform::Ref<platform::SceneObject> _model;
    platform::Ref<platform::SceneObject> _arms;
    platform::Color _jersey{1.0f};
    platform::Color _trim{1.0f};
    float _lean = 14.0f;       // degrees at full speed
    float _leanSpeed = 7.0f;   // units per second for the full lean

    platform::Ref<Player> player_;
    platform::Ref<Puck> puck_;
    platform::Vector2 leanNow_{0.0f};  // degrees forward and to the right
    bool aiming_ = false;
    float pull_ = 0.0f;
    float windUp_ = 0.0f;
    float sinceShot_ = -1.0f;  // seconds since its last shot; below 0: none
};
