#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class SceneObject;
class Text;
}

// The menu's sound switch. The player's choice is saved under KeySave::sound
// (on until turned off); the button shows it with an object shown while the
// sound is on, one shown while it is off, and a label, each optional. Every
// toggle on screen follows a change made by any of them.
class SoundToggle : public platform::Component {
public:
    // Whether the game makes sound: the stored choice, on when never made.
    static bool SoundOn();
    // Saves the choice, then raises OnSoundChange.
    static void SetSoundOn(bool on);
    static inline platform::Event<bool> OnSoundChange;

    // The button's handler: turns the sound off when on, on when off.
    void OnSound_BtnClick();
    void SoundToggle_OnSoundChange(bool on);

    static void Describe(platform::TypeBuilder<SoundToggle>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Ref<platform::SceneObject> _onView;
    platform::Ref<platform::SceneObject> _offView;
    platform::Ref<platform::Text> _label;
    std::string _onText = "SOUND ON";
    std::string _offText = "SOUND OFF";
};
