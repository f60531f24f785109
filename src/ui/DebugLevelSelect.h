#pragma once
#include <string>
#include "platform/core/Event.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Dropdown;
}

// A developer's jump to any scene of the build: a dropdown listing every
// scene by build index that loads the one picked. It never touches the saved
// progress, so a jump leaves the level counter as it was.
class DebugLevelSelect : public platform::Component {
public:
    // The caption of a build index: the scene's name, or "Scene N" for an
    // index the build does not name.
    std::string GetSceneName(int id) const;

    // Someone can save the session being recorded (the browser offers it for
    // download): the list ends with an entry that asks for it, and loads nothing.
    static inline platform::Event<> OnSaveSession;
    static constexpr const char* kSaveSession = "Save session";

    static void Describe(platform::TypeBuilder<DebugLevelSelect>& type);

protected:
    void OnReady() override;
    void OnDestroyed() override;

private:
    void CreateList();
    void OnValueChanged(int id);

    platform::Ref<platform::Dropdown> _dropdown;
};
