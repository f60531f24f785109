#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// The start menus' tournament buttons: into the stored tournament, to the
// purchase when there is none, and back out to the regular levels; and the
// switch between full motion and less of it (no shake, no flash at a goal),
// whose label says which one plays.
class MenuPanel : public platform::Component {
public:
    void OnTournament_BtnClick();
    void OnExitTournament_BtnClick();
    void OnMotion_BtnClick();

    static void Describe(platform::TypeBuilder<MenuPanel>& type);

protected:
    void OnEnabled() override;

private:
    void ShowMotion();

    platform::Ref<platform::SceneObject> _tournamentBuyPanel;
    platform::Ref<platform::Text> _motionLabel;
};
