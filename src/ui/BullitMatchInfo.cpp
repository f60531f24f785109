/*
 * Shows both sides' names and turns each finished attack into a mark on that side's bar. It
 * listens to the match only while enabled, so attacks that end while it is disabled leave no mark.
 * Both handlers go through Mark, each with its own bar and counter.
 */
#include "ui/BullitMatchInfo.h"

#include "game/BullitMatch.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "ui/PointProgressBar.h"
#include "ui/SideNames.h"

HOCKEY_COMPONENT(BullitMatchInfo, BullitMatchInfo);

void BullitMatchInfo::Describe(platform::TypeBuilder<BullitMatchInfo>& type)
{
    type.Field("_userPoints", &BullitMatchInfo::_userPoints)
        .Field("_botPoints", &BullitMatchInfo::_botPoints)
        .Field("_userName", &BullitMatchInfo::_userName)
        .Field("_botName", &BullitMatchInfo::_botName);
}

void BullitMatchInfo::OnEnabled()
{
    platform::SceneField::Required(*this, _userName, "_userName").SetContent(SideNames::User(*this));
    platform::SceneField::Required(*this, _botName, "_botName").SetContent(SideNames::Bot(*this));
    BullitMatch::OnUserTurnEnd.Add(this, &BullitMatchInfo::BullitMatch_OnUserTurnEnd);
    BullitMatch::OnBotTurnEnd.Add(this, &BullitMatchInfo::BullitMatch_OnBotTurnEnd);
}

void BullitMatchInfo::OnDisabled()
{
    BullitMatch::OnUserTurnEnd.Remove(this, &BullitMatchInfo::BullitMatch_OnUserTurnEnd);
    BullitMatch::OnBotTurnEnd.Remove(this, &BullitMatchInfo::BullitMatch_OnBotTurnEnd);
}

void BullitMatchInfo::BullitMatch_OnUserTurnEnd(bool inGates)
{
    Mark(platform::SceneField::Required(*this, _userPoints, "_userPoints"), _userEndTurn, inGates);
}

void BullitMatchInfo::BullitMatch_OnBotTurnEnd(bool inGates)
{
    Mark(platform::SceneField::Required(*this, _botPoints, "_botPoints"), _botEndTurn, inGates);
}

void BullitMatchInfo::Mark(PointProgressBar& points, std::int32_t& shown, bool inGates)
{
    // After three marks a miss changes nothing, so the count stays at 3 until a goal makes it 4.
    // From then on misses are marked too: a miss straight after that goal becomes mark 5.
    if (shown == 3 && !inGates)
        return;
    ++shown;
    points.SetPoint(shown, inGates);
}
