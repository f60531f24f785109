#include "ui/DebugLevelSelect.h"

#include <vector>
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Dropdown.h"

HOCKEY_COMPONENT(DebugLevelSelect, DebugLevelSelect);

void DebugLevelSelect::Describe(platform::TypeBuilder<DebugLevelSelect>& type)
{
    type.Field("_dropdown", &DebugLevelSelect::_dropdown);
}

// The list is filled and the current scene selected before listening, so
// the initial selection loads nothing.
void DebugLevelSelect::OnReady()
{
    CreateList();
    _dropdown->OnValueChanged.Add(this, &DebugLevelSelect::OnValueChanged);
}

void DebugLevelSelect::OnDestroyed()
{
    // The dropdown may be gone before this component, so the reference is checked before the
    // handler is taken off.
    if (platform::Dropdown* dropdown = _dropdown.Get())
        dropdown->OnValueChanged.Remove(this, &DebugLevelSelect::OnValueChanged);
}

void DebugLevelSelect::CreateList()
{
    platform::Dropdown& dropdown = platform::SceneField::Required(*this, _dropdown, "_dropdown");
    dropdown.ClearOptions();
    std::vector<platform::DropdownOption> options;
    for (int id = 0; id < Engine().Scenes().SceneCount(); ++id)
        options.push_back({GetSceneName(id), ""});
    if (!OnSaveSession.Empty())
        options.push_back({kSaveSession, ""});
    dropdown.AddOptions(options);
    dropdown.SetValue(Engine().Scenes().ActiveIndex());
}

std::string DebugLevelSelect::GetSceneName(int id) const
{
    const std::vector<std::string>& build = Engine().Scenes().BuildScenes();
    // An index outside the named scenes, such as 7 when five have names, becomes "Scene 7".
    if (id >= 0 && id < int(build.size()))
        return build[std::size_t(id)];
    return "Scene " + std::to_string(id);
}

void DebugLevelSelect::OnValueChanged(int id)
{
    if (id < Engine().Scenes().SceneCount()) {
        Engine().Scenes().LoadScene(id);
        return;
    }
    OnSaveSession.Raise();
    _dropdown->SetValueWithoutNotify(Engine().Scenes().ActiveIndex());
}
