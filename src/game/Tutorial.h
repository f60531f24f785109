#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// The hint overlay of the very first level: the drag hint (press and pull
// back) while no finger is down, the target hint while one is. After a shot
// the drag hint returns once the user's player has stood still for two
// seconds of game time; a tap without a pull brings it back at once. It runs
// only while the stored level is 0 and goes away with the tutorial match.
class Tutorial : public platform::Component {
public:
    // Whether the overlay runs in the current scene; set on creation.
    static bool Active() { return active_; }

    void Joystick_OnDown();
    void Joystick_OnDirectionUp(platform::Vector2 direction);
    void Game_OnMatchFinish();

    static void Describe(platform::TypeBuilder<Tutorial>& type);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    // Deaf and off at once, so that nothing later in this frame brings a
    // hint back, and gone at the frame's end.
    void Remove();
    void Unsubscribe();

    static inline bool active_ = false;
    platform::Ref<platform::SceneObject> _dragPanel;
    platform::Ref<platform::SceneObject> _targetPanel;
    bool _touched = false;
    // The stillness countdown before the drag hint comes back, in seconds.
    float _dragActivateDelay = 2.0f;
};
