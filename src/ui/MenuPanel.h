#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// The start menus' tournament buttons: into the stored tournament, to the
// purchase when there is none, and back out to the regular levels.
class MenuPanel : public platform::Component {
public:
    void OnTournament_BtnClick();
    void OnExitTournament_BtnClick();

    static void Describe(platform::TypeBuilder<MenuPanel>& type);

private:
    platform::Ref<platform::SceneObject> _tournamentBuyPanel;
};
