#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}
namespace Tournaments {
class TeamInfo;
}

// One place of a group block on the tournament overview: empty until a
// team is put in, then the team's name and points.
class TournamentCell : public platform::Component {
public:
    void SetTeam(const Tournaments::TeamInfo& team);

    static void Describe(platform::TypeBuilder<TournamentCell>& type);

private:
    platform::Ref<platform::SceneObject> _emptyPanel;
    platform::Ref<platform::SceneObject> _teamPanel;
    platform::Ref<platform::Text> _teamName;
    platform::Ref<platform::Text> _teamScore;
};
