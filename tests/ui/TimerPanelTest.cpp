/*
 * Checks how TimerPanel turns a number of seconds into the text of its label, by calling its
 * update handler directly with no match running.
 */
#include <gtest/gtest.h>
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"
#include "ui/TimerPanel.h"

namespace {

class TimerPanelTest : public uitest::UiTest {};

TEST_F(TimerPanelTest, ShowsWholeSecondsWithAtLeastTwoDigits)
{
    LoadObjects(R"({"objects": [{"name": "Timer", "components": [
        {"type": "Text", "_text": ":60"}, {"type": "TimerPanel", "_timerText": "Timer"}]}]})");
    auto& timer = *Find("Timer").GetComponent<TimerPanel>();
    const auto& label = *Find("Timer").GetComponent<platform::Text>();

    // Seconds are rounded to the nearest whole, halves up, and padded to two digits: 4.5 gives :05
    // and 0.49 gives :00. Minutes are not split off, so 125 stays :125.
    const std::pair<float, const char*> cases[] = {
        {60.0f, ":60"}, {59.7f, ":60"}, {59.4f, ":59"}, {9.2f, ":09"}, {4.6f, ":05"},
        {4.5f, ":05"},  {0.49f, ":00"}, {0.0f, ":00"},  {125.0f, ":125"}};
    for (const auto& [seconds, shown] : cases) {
        timer.ActiveMatch_OnTimerUpdate(seconds);
        EXPECT_EQ(label.Content(), shown) << seconds;
    }
}

} // namespace
