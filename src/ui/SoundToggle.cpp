#include "ui/SoundToggle.h"

#include "game/KeySave.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(SoundToggle, SoundToggle);

void SoundToggle::Describe(platform::TypeBuilder<SoundToggle>& t)
{
    t.Field("_onView", &SoundToggle::_onView)
        .Field("_offView", &SoundToggle::_offView)
        .Field("_label", &SoundToggle::_label)
        .Field("_onText", &SoundToggle::_onText)
        .Field("_offText", &SoundToggle::_offText)
        .Method("OnSound_BtnClick", &SoundToggle::OnSound_BtnClick);
}

// A setting never saved reads as 1, so sound starts on.
bool SoundToggle::SoundOn() { return platform::Engine::Current()->Store().GetInt(KeySave::sound, 1) != 0; }

void SoundToggle::SetSoundOn(bool on)
{
    // Stored before the event is raised, so a listener that calls SoundOn() already gets the new
    // value.
    platform::Engine::Current()->Store().SetInt(KeySave::sound, on ? 1 : 0);
    OnSoundChange.Raise(on);
}

void SoundToggle::OnEnabled()
{
    OnSoundChange.Add(this, &SoundToggle::SoundToggle_OnSoundChange);
    // The event reports only changes, so the state at showing is read from the store.
    SoundToggle_OnSoundChange(SoundOn());
}

void SoundToggle::OnDisabled() { OnSoundChange.Remove(this, &SoundToggle::SoundToggle_OnSoundChange); }

void SoundToggle::OnSound_BtnClick() { SetSoundOn(!SoundOn()); }

void SoundToggle::SoundToggle_OnSoundChange(bool on)
{
    if (platform::SceneObject* view = _onView.Get())
        view->SetActive(on);
    if (platform::SceneObject* view = _offView.Get())
        view->SetActive(!on);
    if (platform::Text* label = _label.Get())
        label->SetContent(on ? _onText : _offText);
}
