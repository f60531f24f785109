#pragma once
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}
class TeamGroupPanel;

// The tournament menu's group screen: the coming match, and during the
// group stage the table in standings order, one row per place.
class TourGroupPanel : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<TourGroupPanel>& type);

protected:
    void OnReady() override;

private:
    std::vector<platform::Ref<TeamGroupPanel>> teams;
    platform::Ref<platform::SceneObject> _groupPanel;
    platform::Ref<platform::Text> _nextMatchTeam1;
    platform::Ref<platform::Text> _nextMatchTeam2;
};
