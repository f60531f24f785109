#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

namespace Tournaments {

// The tournament win panel: after the won final only the trophy with the
// user's team, after any other won match both teams and the score.
// Written when first shown, after the tournament has counted the match.
class WinPanel : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<WinPanel>& type);

protected:
    void OnReady() override;

private:
    platform::Ref<platform::SceneObject> _simpleWin;
    platform::Ref<platform::Text> _simpleWinTeam1Text;
    platform::Ref<platform::Text> _simpleWinTeam2Text;
    platform::Ref<platform::Text> _simpleWinScoreText;
    platform::Ref<platform::SceneObject> _totalWin;
    platform::Ref<platform::Text> _totalWinTeamText;
};

} // namespace Tournaments
