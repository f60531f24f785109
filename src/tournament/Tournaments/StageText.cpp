#include "tournament/Tournaments/StageText.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentScreen.h"
#include "ui/ShadowText.h"

HOCKEY_COMPONENT(Tournaments::StageText, StageText);

namespace Tournaments {

void StageText::OnReady()
{
    const TournamentInfo* info = TournamentScreen::Info(*this);
    if (!info)
        return;
    ShadowText* caption = GetComponent<ShadowText>();
    if (!caption) {
        Engine().Log().Error(Object().Path() + ": StageText needs a ShadowText on its object");
        return;
    }
    const std::int32_t played = info->UserMatchesPlayed();
    const std::int32_t groupSize = std::int32_t(info->TeamsInGroup().size());
    const std::int32_t playoffTeams = std::int32_t(info->PlayoffTeams().size());
    // With a group of 4 and 2 playoff teams, 0 to 2 played gives 0, the group title; 3 played
    // gives 2 + 4 - 3 = 3, and 5 played gives 1.
    const std::int32_t index = played < groupSize - 1 ? 0 : playoffTeams + groupSize - played;
    caption->SetText(Tournament::GamesNames()[std::size_t(index)]);
}

} // namespace Tournaments
