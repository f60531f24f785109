#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Image;
class Text;
}
namespace Tournaments {
class TeamInfo;
}

// One row of the group table: flag, name and points of a team, the user's
// own team marked (an optional mark shown only on its row), and once a
// match has been played a green background for a place that reaches the
// playoff, red for one that does not.
class TeamGroupPanel : public platform::Component {
public:
    // matchId: the user's matches played so far.
    void SetTeam(const Tournaments::TeamInfo& team, bool includeInPlayoff, std::int32_t matchId);

    static void Describe(platform::TypeBuilder<TeamGroupPanel>& type);

private:
    platform::Ref<platform::Image> _background;
    platform::Ref<platform::Text> _teamName;
    platform::Ref<platform::Image> _teamFlag;
    platform::Ref<platform::Text> _teamScore;
    platform::Ref<platform::SceneObject> _userMark;
};
