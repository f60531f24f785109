#include "app/web/WebShare.h"

#include <emscripten.h>
#include "camera/GoalReplay.h"

namespace {

EM_JS(void, RecordGoal, (double seconds), { Module.hockeyShareGoal(seconds); });

} // namespace

WebShare::WebShare() { GoalReplay::OfferClips(this, "SHARE"); }

WebShare::~WebShare() { GoalReplay::OfferClips(nullptr, ""); }

void WebShare::Take(GoalReplay& replay)
{
    if (replay.Playing())
        return;
    replay.OnWatchGoal_BtnClick();
    if (replay.Playing())
        RecordGoal(replay.Length());
}
