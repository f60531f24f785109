#include "game/Tutorial.h"

#include "control/Joystick.h"
#include "game/Game.h"
#include "game/KeySave.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneField.h"
#include "rink/Player.h"

HOCKEY_COMPONENT(Tutorial, Tutorial);

namespace {
constexpr float kDragActivateDelay = 2.0f;
// Squared speed above which the user's player counts as moving.
constexpr float kStillSpeedSquared = 2.0f;
constexpr float kSameAsZero = 1e-10f;
} // namespace

void Tutorial::Describe(platform::TypeBuilder<Tutorial>& type)
{
    type.Field("_dragPanel", &Tutorial::_dragPanel).Field("_targetPanel", &Tutorial::_targetPanel);
}

// The tutorial level comes back every few levels: then the overlay leaves
// at once and the hints keep the state the scene gave them.
void Tutorial::OnCreate()
{
    active_ = KeySave::GetInt(KeySave::level) == 0;
    if (!active_) {
        Remove();
        return;
    }
    // Checked now: the joystick also lets go as the scene unloads, when a
    // missing hint could no longer be told as a scene error.
    platform::SceneField::Required(*this, _dragPanel, "_dragPanel");
    platform::SceneField::Required(*this, _targetPanel, "_targetPanel");
    Joystick::OnDown.Add(this, &Tutorial::Joystick_OnDown);
    Joystick::OnDirectionUp.Add(this, &Tutorial::Joystick_OnDirectionUp);
    Game::OnMatchFinish.Add(this, &Tutorial::Game_OnMatchFinish);
}

void Tutorial::OnDestroyed() { Unsubscribe(); }

void Tutorial::Unsubscribe()
{
    Joystick::OnDown.Remove(this, &Tutorial::Joystick_OnDown);
    Joystick::OnDirectionUp.Remove(this, &Tutorial::Joystick_OnDirectionUp);
    Game::OnMatchFinish.Remove(this, &Tutorial::Game_OnMatchFinish);
}

void Tutorial::Joystick_OnDown()
{
    _touched = true;
    _dragActivateDelay = kDragActivateDelay;
    platform::SceneField::Required(*this, _dragPanel, "_dragPanel").SetActive(false);
    platform::SceneField::Required(*this, _targetPanel, "_targetPanel").SetActive(true);
}

void Tutorial::Joystick_OnDirectionUp(platform::Vector2 direction)
{
    _touched = false;
    platform::SceneField::Required(*this, _targetPanel, "_targetPanel").SetActive(false);
    // Lifted without any pull: nothing happens on the rink, so ask again now.
    if (glm::dot(direction, direction) < kSameAsZero)
        platform::SceneField::Required(*this, _dragPanel, "_dragPanel").SetActive(true);
}

// Moving phases pause the countdown without resetting it; only a press does.
void Tutorial::OnPhysicsStep()
{
    platform::SceneObject& dragPanel = platform::SceneField::Required(*this, _dragPanel, "_dragPanel");
    if (_touched || dragPanel.ActiveSelf())
        return;
    const Player& user = platform::SceneField::Need(*this, Player::User(), "the user's Player in the scene");
    const platform::Vector3 velocity = user.Rigidbody()->Velocity();
    if (glm::dot(velocity, velocity) > kStillSpeedSquared)
        return;
    _dragActivateDelay -= Engine().Clock().PhysicsStep();
    if (_dragActivateDelay <= 0.0f)
        dragPanel.SetActive(true);
}

void Tutorial::Game_OnMatchFinish()
{
    platform::SceneField::Required(*this, _dragPanel, "_dragPanel").SetActive(false);
    platform::SceneField::Required(*this, _targetPanel, "_targetPanel").SetActive(false);
    Remove();
}

// At once: the match's end hides the joystick right after, and a finger
// lifted then must not bring a hint back.
void Tutorial::Remove()
{
    Unsubscribe();
    SetEnabled(false);
    Engine().Destroy(*this);
}
