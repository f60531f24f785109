/*
 * Fills in the two side names whenever the board is enabled and listens to the current match for
 * score updates. The update event carries no values, so its handler reads both scores from the
 * match that is current at that moment.
 */
#include "ui/ScorePanel.h"

#include <string>
#include "game/Match.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "ui/MatchDisplay.h"
#include "ui/SideNames.h"

HOCKEY_COMPONENT(ScorePanel, ScorePanel);

void ScorePanel::Describe(platform::TypeBuilder<ScorePanel>& type)
{
    type.Field("_userScoreText", &ScorePanel::_userScoreText)
        .Field("_botScoreText", &ScorePanel::_botScoreText)
        .Field("_userName", &ScorePanel::_userName)
        .Field("_botName", &ScorePanel::_botName);
}

void ScorePanel::OnEnabled()
{
    platform::SceneField::Required(*this, _userName, "_userName").SetContent(SideNames::User(*this));
    platform::SceneField::Required(*this, _botName, "_botName").SetContent(SideNames::Bot(*this));
    // The score event belongs to one match object, not to the class, so without a match there is
    // nothing to subscribe to; the lookup logs that case.
    if (Match* match = MatchDisplay::Required(*this))
        match->OnScoreUpdate.Add(this, &ScorePanel::Match_OnScoreUpdate);
}

// From the match installed now: a match replaced by a shoot-out has gone
// with its events.
void ScorePanel::OnDisabled()
{
    if (Match* match = MatchDisplay::Current())
        match->OnScoreUpdate.Remove(this, &ScorePanel::Match_OnScoreUpdate);
}

void ScorePanel::Match_OnScoreUpdate()
{
    const Match* match = MatchDisplay::Current();
    if (!match)
        return;
    // Both scores are written each time, as the event does not tell which side scored.
    platform::SceneField::Required(*this, _userScoreText, "_userScoreText").SetContent(std::to_string(match->UserScore()));
    platform::SceneField::Required(*this, _botScoreText, "_botScoreText").SetContent(std::to_string(match->BotScore()));
}
