#include "ui/TimerPanel.h"

#include <cmath>
#include <string>
#include "game/Match.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "ui/MatchDisplay.h"

HOCKEY_COMPONENT(TimerPanel, TimerPanel);

void TimerPanel::Describe(platform::TypeBuilder<TimerPanel>& type)
{
    type.Field("_timerText", &TimerPanel::_timerText);
}

void TimerPanel::OnEnabled()
{
    if (Match* match = MatchDisplay::Required(*this))
        match->OnTimerUpdate.Add(this, &TimerPanel::ActiveMatch_OnTimerUpdate);
}

// From the match installed now: a match replaced by a shoot-out has gone
// with its events.
void TimerPanel::OnDisabled()
{
    if (Match* match = MatchDisplay::Current())
        match->OnTimerUpdate.Remove(this, &TimerPanel::ActiveMatch_OnTimerUpdate);
}

// Halves round away from zero, as the clock's "00" pattern does.
void TimerPanel::ActiveMatch_OnTimerUpdate(float time)
{
    const long seconds = std::lround(time);
    std::string digits = std::to_string(std::labs(seconds));
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    const std::string sign = seconds < 0 ? "-" : "";
    platform::SceneField::Required(*this, _timerText, "_timerText").SetContent(":" + sign + digits);
}
