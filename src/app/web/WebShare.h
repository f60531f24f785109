#pragma once
#include "camera/ClipMaker.h"

// The browser's SHARE on the result panels: the goal is shown again and the
// page records it from the canvas, with the game's sound, then hands the
// video to the phone's share sheet or downloads it (web/share.js).
class WebShare final : public ClipMaker {
public:
    WebShare();
    ~WebShare();
    WebShare(const WebShare&) = delete;
    WebShare& operator=(const WebShare&) = delete;

private:
    void Take(GoalReplay& replay) override;
};
